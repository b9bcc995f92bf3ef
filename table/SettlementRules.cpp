// What a settled hand, an insurance stake and a surrender are worth.
#include "table/SettlementRules.h"

#include "table/HandValues.h"
#include "toolkit/Numbers.h"

namespace tavrell {

double blackJackWinnings(double bet, const PayoutRules& rules) {
    if (!rules.payBonus) return bet;
    switch (rules.bonusChoice) {
    case 1: return bet * 1.5;   // 3:2
    case 2: return bet * 1.2;   // 6:5
    default: return bet * 2.0;  // 2:1, also for a choice the preferences never offer
    }
}

HandOutcome settleHand(int playerCode, int dealerCode, double bet, const PayoutRules& rules) {
    if (dealerCode < playerCode) {
        const double winnings = playerCode == ResultBlackJack ? blackJackWinnings(bet, rules) : bet;
        return {.bankChange = winnings, .playerWins = true};
    }
    if (playerCode < dealerCode) return {.bankChange = -bet, .dealerWins = true};
    if (playerCode == ResultBust && rules.dealerWinsBothBust) return {.bankChange = -bet, .dealerWins = true};
    return {.push = true};
}

double insuranceChange(double stake, bool dealerBlackJack) {
    if (!(stake > 0)) return 0.0;
    return dealerBlackJack ? 2 * stake : -stake;
}

double surrenderChange(double bet) { return -bet / 2; }

double settledBank(double bank) {
    const double cents = tk::RoundToCents(bank);
    return cents > 0 ? cents : 0.0;   // also turns -0 into 0
}

}  // namespace tavrell
