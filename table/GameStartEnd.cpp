// The start and the end of a game: New Game, Walk Away (also when the bank
// reaches zero) with the high-score entry, and the "Game Over" table.
#include "dialogs/Choosenewname.h"
#include "dialogs/WInsuranceWindow.h"
#include "settings/Highscoreswin.h"
#include "settings/HighScoreTable.h"
#include "table/Mainwin.h"
#include "table/RoundSteps.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"

namespace tavrell {

namespace {

// Whatever a round or a settlement left running stops with the game: no
// card is dealt onto the emptied table, the split growth does not outlast
// it, and the "Bank: $0.00" label is not counted back up to the last bank.
// An insurance sheet still open goes too, unanswered: its buttons would deal
// the dealer a card and start the chain without a bet.
void stopTheRound(Mainwin& table) {
    if (auto* insurance = table.app().findOpen<WInsuranceWindow>()) insurance->Close();
    table.CardDealingTimer->setMode(tk::Timer::Off);
    table.CardSlidingTimer->setMode(tk::Timer::Off);
    table.stretchtimer->setMode(tk::Timer::Off);
    table.moneyspinningtimer->setMode(tk::Timer::Off);
    table.coinstimer->setMode(tk::Timer::Off);
}

void setVisible(std::initializer_list<tk::Control*> controls, bool visible) {
    for (tk::Control* control : controls) control->setVisible(visible);
}

}  // namespace

void Mainwin::newgame() {
    if (!walkedaway) mWalkAway();
    walkedaway = false;
    bWalkAway->setEnabled(true);
    readyfornewgame();
    choosenewname(*this).ShowModalWithin(*this);
    tDonationwareRemind->setVisible(false);
    setVisible({playername, computername, moneyamount, playerwin, playerwintext, Compwin, Compwin1,
                computerwintext, Separator2},
               true);
    setVisible({cSidewaysCanvas1, cSidewaysCanvas2, cSidewaysCanvas3, cSidewaysCanvas4}, false);
    Compwin->setText("0");
    playerwin->setText("0");
    moneyamount->setText(bankLabelText(newbanklevel));
    pTargetMoney = newbanklevel;
    currentmoneyreached = newbanklevel;
    moneystartedon = newbanklevel;
    betplaced->setText("0");
    comptotaltext->setText("");
    playertotaltext->setText("");
    tidyup();
    clearthecards();
    mNewcards();
    bPlaceBet->setEnabled(true);
    bHit->setEnabled(false);
    bStay->setEnabled(false);
    bDouble->setEnabled(false);
    bSplit->setEnabled(false);
    betplaced->setEnabled(true);
    // The first bet typed replaces the "0".
    betplaced->selectAll();
    betplaced->setFocus();
}

void Mainwin::mWalkAway() {
    // A game that began with nothing has no ratio at all and never enters.
    if (entersTable(HighScoreTable::of(*this), gainRatio(currentmoneyreached, moneystartedon))) sortthehighscore();
    showhighscoreswin();
    highscoreswin(*this).tMoneyreached->setText("Highest Sum Reached In This Game: $" + tk::Str(currentmoneyreached));
    walkedaway = true;
    bWalkAway->setEnabled(false);
    readyfornewgame();
}

// The bank label reads 0 while pTargetMoney keeps the last bank until the
// next New Game sets it.
void Mainwin::readyfornewgame() {
    stopTheRound(*this);
    shrinktimer->setMode(tk::Timer::Multiple);
    Compwin->setText("0");
    playerwin->setText("0");
    moneyamount->setText("Bank: $0.00");
    currentmoneyreached = newbanklevel;
    moneystartedon = newbanklevel;
    betplaced->setText("0");
    tidyup();
    clearthecards();
    bPlaceBet->setEnabled(false);
    bHit->setEnabled(false);
    bStay->setEnabled(false);
    bDouble->setEnabled(false);
    bSplit->setEnabled(false);
    betplaced->setEnabled(false);
    playertotaltext->setText("");
    comptotaltext->setText("Game Over");
}

}  // namespace tavrell
