// The player's decisions in a round (bet, hit, stand, double, split,
// surrender) and the one routine that decides which of them the buttons offer.
#include "table/CardModel.h"
#include "table/HandValues.h"
#include "table/Mainwin.h"
#include "table/RoundSteps.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"

namespace tavrell {

namespace {

// Stand, Double and Surrender end the hand's decisions at once: Hit and
// Stand follow the stopped hand and Double and Split go off, so a stood hand
// can be neither doubled nor split before the next card refreshes the buttons.
void followStoppedHand(Mainwin& table) {
    table.mEnableandDisableButtons();
    table.bDouble->setEnabled(false);
    table.bSplit->setEnabled(false);
}

void refuseBet(Mainwin& table, const std::string& message) {
    table.app().platform().beep();
    table.app().platform().messageBox(message);
}

}  // namespace

void Mainwin::mPlaceBet() {
    if (bankCounting(*this)) return;
    shrinktimer->setMode(tk::Timer::Multiple);
    // The bet is always checked against the bank the player can see.
    pTargetMoney = bankOnLabel(*this);
    const double bet = betOnTable(*this);
    if (pTargetMoney < bet) {
        refuseBet(*this, "You are not able to place a bet of this amount.");
        betplaced->selectAll();
        return;
    }
    if (!(bet > 0)) {
        refuseBet(*this, "Please place a bet of greater than $0.");
        return;
    }
    betAsPlaced = bet;
    playerresult = 0;
    playersplitresult = 0;
    playertotal = 0;
    pInsuranceBet = 0;
    pAskedForInsurance = false;
    betplaced->setEnabled(false);
    tInsuranceAmount->setText("");
    if (PlayerCard[1] == 0) clearthecards();
    startDealing(*this);
    bPlaceBet->setEnabled(false);
    bHit->setEnabled(true);
    bStay->setEnabled(true);
    mEnableandDisableButtons();
}

// The turn stays with the player: only a card that stops the hand hands it on.
void Mainwin::mHit() {
    if (!cardSliding(*this)) {
        if (PlayerHasSplit && PlayerStopped) mPlayerTakeSplitCard();
        else mPlayerTakeCard();
        mEnableandDisableButtons();
    }
    bDouble->setEnabled(false);
    bSplit->setEnabled(false);
}

void Mainwin::mStay() {
    if (cardSliding(*this)) return;
    if (PlayerStopped && PlayerHasSplit) stopSplitHand(*this);
    else stopMainHand(*this);
    followStoppedHand(*this);
}

void Mainwin::mDouble() {
    if (cardSliding(*this)) return;
    doubled = true;
    betplaced->setText(tk::Str(betOnTable(*this) * 2));
    mPlayerTakeCard();
    PlayerStopped = true;
    startDealing(*this);
    followStoppedHand(*this);
}

// No stake is taken for the split hand: each hand is settled for the bet.
// The table grows for the split row first; its growth starts the dealing.
void Mainwin::mSplit() {
    if (cardSliding(*this)) return;
    PlayerHasSplit = true;
    bSplit->setEnabled(false);
    bDouble->setEnabled(false);
    bPlaceBet->setEnabled(false);
    const int moved = PlayerCard[2];
    PlayerSplitCard[1] = moved;
    thecanvastoslide = 1;
    positionplayersplitcard(moved);
    playersplitcanvas[1]->setLeft(playercanvas[1]->left());
    // Each hand shows the points of its one card until its next card, a lone
    // ace counting 1.
    playerresult = playertotal - getvalue(moved);
    playersplitresult = getvalue(PlayerSplitCard[1]);
    playercanvas[2]->setBackdrop(nullptr);
    PlayerCard[2] = 0;
    stretchtimer->setMode(tk::Timer::Multiple);
    if (showtotals) mShowTotals();
}

// The chain settles the surrender once the dealer holds two cards.
void Mainwin::mSurrender() {
    pSurrendered = true;
    PlayerStopped = true;
    startDealing(*this);
    followStoppedHand(*this);
}

void Mainwin::mEnableandDisableButtons() {
    const bool twoCards = holdsTwoCards(PlayerCard);
    const bool decisionsOpen = !PlayerStopped && !PlayerHasSplit && twoCards;
    const double bet = betOnTable(*this);
    // Double and Split put a second stake at risk: the bank must cover both.
    const bool bankCoversSecondStake = bet * 2 <= pTargetMoney;

    const bool surrender = twoCards && computertotal != 21 && computertotal2 != 21 && !PlayerHasSplit && !PlayerStopped;
    offerSurrender(*this, surrender);

    if (!bankCoversSecondStake) bDouble->setEnabled(false);
    else if (decisionsOpen) bDouble->setEnabled(true);

    if (!bankCoversSecondStake) bSplit->setEnabled(false);
    else if (decisionsOpen) bSplit->setEnabled(cardRank(PlayerCard[1]) == cardRank(PlayerCard[2]));

    const bool handInPlay = !PlayerStopped || (PlayerHasSplit && !PlayerStoppedSplit);
    bHit->setEnabled(handInPlay);
    bStay->setEnabled(handInPlay);
}

}  // namespace tavrell
