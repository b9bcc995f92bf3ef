// The dealing chain: each tick of the dealing timer waits while a card
// slides, then takes the first step of the round whose condition holds, and
// the tidy-up that ends every round.
#include "dialogs/WInsuranceWindow.h"
#include "table/HandValues.h"
#include "table/Mainwin.h"
#include "table/RoundSteps.h"
#include "toolkit/Numbers.h"

namespace tavrell {

namespace {

using Table = Mainwin;

bool filled(const HandSlots& hand, int slot) { return hand[slot] != 0; }

bool dealerHasOneCard(const Table& t) { return !filled(t.ComputerCard, 2); }
bool dealerShowsAce(const Table& t) { return t.computertotal == 1; }
bool dealerTwentyOne(const Table& t) { return t.computertotal == 21 || t.computertotal2 == 21; }
bool playerTwoCardTwentyOne(const Table& t) { return t.playerresult == 21 && !filled(t.PlayerCard, 3); }
bool eitherHandBust(const Table& t) { return t.playerresult > 21 || t.playersplitresult > 21; }

// The conditions, in the order the chain tries them.
bool playerNeedsFirstCard(const Table& t) { return !filled(t.PlayerCard, 1); }
bool dealerNeedsFirstCard(const Table& t) { return !filled(t.ComputerCard, 1); }
bool playerNeedsSecondCard(const Table& t) { return !filled(t.PlayerCard, 2); }
bool insuranceDue(const Table& t) {
    return !t.fivecardcharlieon && t.pOfferInsurance && !t.pAskedForInsurance && dealerHasOneCard(t) &&
           dealerShowsAce(t);
}
bool dealerSecondCardUpFront(const Table& t) { return dealerHasOneCard(t) && t.dealtwocomputercards; }
bool playerDoneBeforeDealerSecondCard(const Table& t) {
    return t.PlayerStopped && !t.PlayerHasSplit && dealerHasOneCard(t);
}
bool dealerAceUninsured(const Table& t) { return !t.fivecardcharlieon && dealerHasOneCard(t) && dealerShowsAce(t); }
bool surrenderReady(const Table& t) { return t.pSurrendered && !dealerHasOneCard(t); }
bool playerBlackJackNeedsDealerCard(const Table& t) {
    return !t.fivecardcharlieon && playerTwoCardTwentyOne(t) && dealerHasOneCard(t) && !t.PlayerHasSplit;
}
bool playerBlackJackReady(const Table& t) {
    return !t.fivecardcharlieon && playerTwoCardTwentyOne(t) && !dealerHasOneCard(t) && !t.PlayerHasSplit;
}
bool charlieNeedsDealerCard(const Table& t) {
    return t.fivecardcharlieon && t.playerresult >= 1 && t.playerresult <= 20 && holdsFiveCards(t.PlayerCard) &&
           dealerHasOneCard(t);
}
bool dealerBlackJackEarly(const Table& t) {
    return dealerTwentyOne(t) && !filled(t.ComputerCard, 3) && filled(t.PlayerCard, 2) && !t.fivecardcharlieon;
}
bool dealerBlackJack(const Table& t) { return dealerBlackJackEarly(t) && !t.PlayerHasSplit; }
bool dealerBlackJackAfterSplit(const Table& t) {
    return dealerBlackJackEarly(t) && t.PlayerHasSplit && filled(t.PlayerSplitCard, 2);
}
bool splitHandNeedsSecondCard(const Table& t) { return t.PlayerHasSplit && !filled(t.PlayerSplitCard, 2); }
bool splitHandInPlay(const Table& t) { return t.PlayerHasSplit && t.PlayerStopped && !t.PlayerStoppedSplit; }
bool playerBustDealerRests(const Table& t) {
    return t.PlayerStopped && t.playerresult > 21 && !t.PlayerHasSplit && t.computerstop;
}
bool dealersTurn(const Table& t) { return t.PlayerStopped && !t.PlayerHasSplit; }
bool splitBustDealerRests(const Table& t) {
    return t.PlayerStopped && t.PlayerStoppedSplit && eitherHandBust(t) && t.PlayerHasSplit && t.computerstop &&
           !dealerHasOneCard(t);
}
bool dealersTurnAfterSplit(const Table& t) { return t.PlayerStopped && t.PlayerStoppedSplit && t.PlayerHasSplit; }
bool playerToAct(const Table& t) { return !t.PlayerStopped; }

// The steps.
void stopDealing(Table& t) { t.CardDealingTimer->setMode(tk::Timer::Off); }
void dealPlayer(Table& t) { t.mPlayerTakeCard(); }
void dealDealer(Table& t) { t.mComputerTakeCard(); }
void dealSplitHand(Table& t) { t.mPlayerTakeSplitCard(); }

// The dialog is a sheet that does not wait: its answer deals the dealer's
// second card and starts the chain again (insuranceAnswered).
void offerInsurance(Table& t) {
    wInsuranceWindow(t).ShowWithin(t);
    stopDealing(t);
}

void settle(Table& t) {
    t.calculateresults();
    stopDealing(t);
}

void settleSurrender(Table& t) {
    t.calculatesurrenderresults();
    stopDealing(t);
}

void playSplitHand(Table& t) {
    t.bHit->setEnabled(true);
    stopDealing(t);
}

// The dealer stands on a hard total of at least computerplayto, or on a soft
// total (every ace 11) from computerplaytosoft to 21, whatever the player
// holds. A dealer with all twelve slots filled stands too: there is no slot
// for another card.
bool dealerStands(const Table& t) {
    return t.computertotal >= t.computerplayto ||
           (t.computertotal2 >= t.computerplaytosoft && t.computertotal2 <= 21) || filled(t.ComputerCard, 12);
}

void dealerDraws(Table& t) {
    if (dealerStands(t)) settle(t);
    else t.mComputerTakeCard();
}

struct Rule {
    bool (*applies)(const Table&);
    void (*step)(Table&);
};

constexpr Rule DealingRules[] = {
    {playerNeedsFirstCard, dealPlayer},
    {dealerNeedsFirstCard, dealDealer},
    {playerNeedsSecondCard, dealPlayer},
    {insuranceDue, offerInsurance},
    {dealerSecondCardUpFront, dealDealer},
    {playerDoneBeforeDealerSecondCard, dealDealer},
    {dealerAceUninsured, dealDealer},
    {surrenderReady, settleSurrender},
    {playerBlackJackNeedsDealerCard, dealDealer},
    {playerBlackJackReady, settle},
    {charlieNeedsDealerCard, dealDealer},
    {dealerBlackJack, settle},
    {dealerBlackJackAfterSplit, settle},
    {splitHandNeedsSecondCard, dealSplitHand},
    {splitHandInPlay, playSplitHand},
    {playerBustDealerRests, settle},
    {dealersTurn, dealerDraws},
    {splitBustDealerRests, settle},
    {dealersTurnAfterSplit, dealerDraws},
    {playerToAct, stopDealing},
};

}  // namespace

void Mainwin::CardDealingTimer_Action() {
    if (cardSliding(*this)) return;
    for (const Rule& rule : DealingRules) {
        if (rule.applies(*this)) {
            rule.step(*this);
            return;
        }
    }
}

// Both amounts have at most two decimals; rounding keeps the bet field free
// of binary noise such as 0.19999999999999998.
void Mainwin::insuranceTaken(double stake, const std::string& typed) {
    pInsuranceBet = stake;
    betplaced->setText(tk::Str(tk::RoundToCents(betOnTable(*this) - stake)));
    tInsuranceAmount->setText("Insurance: $" + typed);
}

void Mainwin::insuranceAnswered(bool offerAgain) {
    pOfferInsurance = offerAgain;
    pAskedForInsurance = true;
    mComputerTakeCard();
    startDealing(*this);
}

// The round's result codes, the insurance stake and the card pictures stay
// until the next bet; everything else of the round goes. Nothing that deals
// or settles stays offered between rounds: the settlement's button refresh
// offers Surrender for a hand the rules did not stop (charlie switched off
// while its 21 slid in), and a Surrender now would deal a round with no bet.
void Mainwin::tidyup() {
    ComputerCard.fill(0);
    PlayerCard.fill(0);
    PlayerSplitCard.fill(0);
    computertotal = 0;
    computertotal2 = 0;
    playertotal = 0;
    playersplittotal = 0;
    CardSlidingTimer->setMode(tk::Timer::Off);
    if (doubled) betplaced->setText(tk::Str(betOnTable(*this) / 2));
    betplaced->selectAll();
    doubled = false;
    PlayerHasSplit = false;
    PlayerStopped = false;
    PlayerStoppedSplit = false;
    pSurrendered = false;
    bHit->setEnabled(false);
    bStay->setEnabled(false);
    bDouble->setEnabled(false);
    bSplit->setEnabled(false);
    offerSurrender(*this, false);
    mCheckIfNewDecksAreNeeded();
}

}  // namespace tavrell
