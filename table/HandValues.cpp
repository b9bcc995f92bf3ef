// Hand totals and result codes, and the three result methods of the table
// window that settlement calls.
#include "table/HandValues.h"

#include "table/CardModel.h"
#include "table/Mainwin.h"

namespace tavrell {

namespace {

// An entry of 0 marks an empty slot; any other value counts as a card here, even one that
// slotPoints later scores as 0.
bool slotFilled(const HandSlots& hand, int slot) { return hand[static_cast<std::size_t>(slot)] != 0; }

// A BlackJack needs only an empty third slot: no single card makes 21.
bool noThirdCard(const HandSlots& hand) { return !slotFilled(hand, 3); }

// The two code rules both sides share, on a total from 0 to 21.
int specialCodes(int code, const HandSlots& hand, bool fiveCardCharlie) {
    // A 21 with the third slot empty becomes ResultBlackJack (22). Since 22 lies outside 1..21,
    // the Charlie test below cannot then replace it.
    if (code == 21 && noThirdCard(hand)) code = ResultBlackJack;
    // Only a standing total of 1 to 21 held in exactly five cards becomes ResultCharlie (23), and
    // only when fiveCardCharlie is on. A bust, code 0, never does.
    if (code >= 1 && code <= 21 && holdsFiveCards(hand) && fiveCardCharlie) code = ResultCharlie;
    return code;
}

}  // namespace

bool holdsTwoCards(const HandSlots& hand) { return slotFilled(hand, 2) && !slotFilled(hand, 3); }

bool holdsFiveCards(const HandSlots& hand) { return slotFilled(hand, 5) && !slotFilled(hand, 6); }

// Zero and negative entries score 0 without calling cardPoints, and an empty optional from
// cardPoints also scores 0.
int slotPoints(int card) {
    if (card < 1) return 0;
    return cardPoints(card).value_or(0);
}

HandTotals playerTotals(const HandSlots& hand) {
    HandTotals totals;
    bool aceCounted = false;
    for (int slot = 1; slot <= 12; ++slot) {
        const int points = slotPoints(hand[static_cast<std::size_t>(slot)]);
        totals.hard += points;
        // Only the first ace gets 11 in the soft total. A, A, 9 gives hard 11 and soft 11 + 1 + 9
        // = 21, so best is 21.
        if (points == 1 && !aceCounted) {
            totals.soft += 11;
            aceCounted = true;
        } else {
            totals.soft += points;
        }
    }
    // Soft wins only when an ace made it larger and it stays within 21. A, 5, 9 gives hard 15 and
    // soft 25, so best is 15.
    totals.best = totals.hard < totals.soft && totals.soft <= 21 ? totals.soft : totals.hard;
    return totals;
}

void addDealerCard(int points, int& hard, int& soft) {
    hard += points;
    soft += points == 1 ? 11 : points;
}

HandTotals dealerTotals(const HandSlots& hand) {
    HandTotals totals;
    for (int slot = 1; slot <= 12; ++slot) {
        addDealerCard(slotPoints(hand[static_cast<std::size_t>(slot)]), totals.hard, totals.soft);
    }
    totals.best = dealerBestTotal(totals.hard, totals.soft);
    return totals;
}

// With A, 6 the hard total is 7 and the soft total 17, so the result is 17. Adding a 9 makes hard
// 16 and soft 26, so the result is 16.
int dealerBestTotal(int hard, int soft) { return soft <= 21 && hard < soft ? soft : hard; }

int playerResultCode(int best, const HandSlots& hand, bool fiveCardCharlie) {
    const int code = best > 21 ? ResultBust : best;
    return specialCodes(code, hand, fiveCardCharlie);
}

int dealerResultCode(int hard, int soft, const HandSlots& hand, bool fiveCardCharlie) {
    if (hard > 21) return ResultBust;
    return specialCodes(dealerBestTotal(hard, soft), hand, fiveCardCharlie);
}

int handResult(const HandSlots& hand, bool isDealer, bool fiveCardCharlie) {
    if (isDealer) {
        const HandTotals totals = dealerTotals(hand);
        return dealerResultCode(totals.hard, totals.soft, hand, fiveCardCharlie);
    }
    return playerResultCode(playerTotals(hand).best, hand, fiveCardCharlie);
}

// Converts in place: playerresult must hold the hand's best total when this runs, and it holds the
// result code afterwards.
void Mainwin::calculateplayerresult() { playerresult = playerResultCode(playerresult, PlayerCard, fivecardcharlieon); }

// computertotal is read as the dealer's hard total and computertotal2 as its soft total.
void Mainwin::calculatecomputerresult() {
    computerresult = dealerResultCode(computertotal, computertotal2, ComputerCard, fivecardcharlieon);
}

void Mainwin::calculateplayersplitresult() {
    playersplitresult = playerResultCode(playersplitresult, PlayerSplitCard, fivecardcharlieon);
}

}  // namespace tavrell
