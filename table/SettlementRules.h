// What a settled hand, an insurance stake and a surrender are worth.
//
// Pure arithmetic over result codes and amounts, kept apart from the table
// window so that every combination of codes and rule settings can be checked
// from a table of cases. The window's settlement methods apply these amounts
// to the bank, the counters and the flashing labels.
#pragma once

namespace tavrell {

// The rule settings that decide what a hand pays.
struct PayoutRules {
    bool payBonus = true;         // doubletavrell: a BlackJack pays the bonus, not even money
    int bonusChoice = 0;          // pWinningsAmount: 0 "2:1", 1 "3:2", 2 "6:5"
    bool dealerWinsBothBust = false;   // pDealerWinsIfBust
};

// One hand against the dealer: the bank's change and whose counter goes up.
// A push moves no money and flashes both counters but counts for neither.
struct HandOutcome {
    double bankChange = 0.0;
    bool playerWins = false;
    bool dealerWins = false;
    bool push = false;
};

// One hand of the player against the dealer, for the bet. Result codes: 0
// bust, 1..21 the best total, 22 BlackJack, 23 five-card charlie; the higher
// code wins.
HandOutcome settleHand(int playerCode, int dealerCode, double bet, const PayoutRules& rules);

// What a won BlackJack adds to the bank: the chosen bonus, or even money
// when the bonus is switched off.
double blackJackWinnings(double bet, const PayoutRules& rules);

// The insurance stake's effect on the bank: twice the stake back when the
// dealer holds a BlackJack, the stake lost otherwise; nothing without a stake.
double insuranceChange(double stake, bool dealerBlackJack);

// A surrendered hand loses half its bet.
double surrenderChange(double bet);

// The bank after a settlement: in whole cents, never below zero.
double settledBank(double bank);

}  // namespace tavrell
