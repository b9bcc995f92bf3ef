// Settling a finished round: each hand against the dealer, the insurance
// stake, the bank (in whole cents, never below zero), the rounds-won
// counters, the winner's flash and the counting bank label.
#include "shell/Resources.h"
#include "table/HandValues.h"
#include "table/Mainwin.h"
#include "table/RoundSteps.h"
#include "table/SettlementRules.h"
#include "toolkit/Numbers.h"

namespace tavrell {

namespace {

void playCashRegister(const Mainwin& table) {
    if (table.cashregisterenabled) playAtVolume(cashregister(), table.pCashRegisterVolume);
}

void countOneMore(tk::StaticText& counter) { counter.setText(tk::Str(tk::Val(counter.text()) + 1)); }

PayoutRules payoutRules(const Mainwin& table) {
    return {.payBonus = table.doubletavrell,
            .bonusChoice = table.pWinningsAmount,
            .dealerWinsBothBust = table.pDealerWinsIfBust};
}

// Settles one of the player's hands against the dealer's code: counters and
// flashing flags here, the change of the bank returned.
double settleOneHand(Mainwin& table, int playerCode) {
    const HandOutcome outcome = settleHand(playerCode, table.computerresult, betOnTable(table), payoutRules(table));
    if (outcome.playerWins || outcome.push) table.playerwon = true;
    if (outcome.dealerWins || outcome.push) table.computerwon = true;
    if (outcome.playerWins) countOneMore(*table.playerwin);
    if (outcome.dealerWins) countOneMore(*table.Compwin);
    return outcome.bankChange;
}

// The dealer's hand as it lies, without settling it: a two-card 21.
bool dealerHoldsBlackJack(const Mainwin& table) {
    return holdsTwoCards(table.ComputerCard) && dealerBestTotal(table.computertotal, table.computertotal2) == 21;
}

// The next round starts from the bet as placed. The bet field cannot tell
// it: a doubling before the insurance offer doubles the whole bet, after it
// only what the stake left. The doubling is settled here, so the tidy-up
// does not halve the placed bet again.
void restoreBet(Mainwin& table) {
    table.doubled = false;
    table.betplaced->setText(tk::Str(table.betAsPlaced));
}

// The table waits for the next bet.
void awaitNextBet(Mainwin& table) {
    table.flashwinnerstimer->setMode(tk::Timer::Multiple);
    restoreBet(table);
    table.bPlaceBet->setEnabled(true);
    table.betplaced->setEnabled(true);
    table.betplaced->setFocus();
}

}  // namespace

void Mainwin::calculateresults() {
    mEnableandDisableButtons();
    calculateplayerresult();
    calculatecomputerresult();
    if (PlayerHasSplit) calculateplayersplitresult();
    calculateoverall();
    tidyup();
}

void Mainwin::calculateoverall() {
    playCashRegister(*this);
    double bank = pTargetMoney;
    bank += settleOneHand(*this, playerresult);
    if (PlayerHasSplit) bank += settleOneHand(*this, playersplitresult);
    bank += insuranceChange(pInsuranceBet, computerresult == ResultBlackJack);
    bank = settledBank(bank);
    if (bank == 0) {
        mWalkAway();
        return;
    }
    if (bank != pTargetMoney) {
        pTargetMoney = bank;
        mTakeOrGiveMoney();
        if (currentmoneyreached < bank) currentmoneyreached = bank;
    }
    awaitNextBet(*this);
}

// Unlike a normal settlement, an emptied bank is stored and counted down
// before the game ends.
void Mainwin::calculatesurrenderresults() {
    playCashRegister(*this);
    computerwon = true;
    countOneMore(*Compwin);
    double bank = pTargetMoney + surrenderChange(betOnTable(*this));
    bank += insuranceChange(pInsuranceBet, dealerHoldsBlackJack(*this));
    bank = settledBank(bank);
    if (bank != pTargetMoney) {
        pTargetMoney = bank;
        mTakeOrGiveMoney();
    }
    if (bank == 0) {
        mWalkAway();
        return;
    }
    awaitNextBet(*this);
    mEnableandDisableButtons();
    tidyup();
}

// With the cash register on, the coins wait for it to finish: the coins
// timer plays them and starts the count.
void Mainwin::mTakeOrGiveMoney() {
    if (coinsenabled && cashregisterenabled) {
        coinstimer->setMode(tk::Timer::Single);
        return;
    }
    if (coinsenabled) playAtVolume(coins(), pCoinsVolume);
    moneyspinningtimer->setMode(tk::Timer::Multiple);
}

}  // namespace tavrell
