// Hand totals and result codes from a table of hands, and the table window's
// three result methods on the running totals.
#include "table/HandValues.h"
#include "tests/table/TableFixture.h"

#include <vector>

namespace tavrell::test {
namespace {

// Card numbers by rank in hearts; other suits are the same plus 13, 26, 39.
constexpr int Ace = 1, Two = 2, Three = 3, Five = 5, Six = 6, Seven = 7, Eight = 8, Nine = 9, Ten = 10, Jack = 11, King = 13;

// Puts the cards in slots 1, 2, 3 and on, leaving slot 0 and every slot after the last card at 0;
// hand({Ace, King}) sets slots[1] = 1 and slots[2] = 13.
HandSlots hand(const std::vector<int>& cards) {
    HandSlots slots{};
    int slot = 1;
    for (const int card : cards) slots[static_cast<std::size_t>(slot++)] = card;
    return slots;
}

// One hand with its expected results: dealer picks dealerTotals over playerTotals, charlie is
// passed to handResult, hard, soft and best are the expected totals and code is the expected
// result code.
struct HandRow {
    const char* name;
    std::vector<int> cards;
    bool dealer;
    bool charlie;
    int hard;
    int soft;
    int best;
    int code;
};

// By these rows a result code is 0 for a bust, 22 for a two-card 21, 23 for a five-card hand of 21
// or less with charlie on, and otherwise the best total. A player's soft total counts one ace as
// 11, so ace, ace, nine is 21, while the dealer's counts every ace as 11, giving 31, and the
// dealer's best falls back to the hard 11. A six-card dealer hand of 16 codes as 16, not 23.
const HandRow HandRows[] = {
    {"ace and king", {Ace, King}, false, false, 11, 21, 21, 22},
    {"player ace and ace", {Ace, Ace + 13}, false, false, 2, 12, 12, 12},
    {"dealer ace and ace: every ace is 11", {Ace, Ace + 13}, true, false, 2, 22, 2, 2},
    {"player ace, ace, nine", {Ace, Ace + 26, Nine}, false, false, 11, 21, 21, 21},
    {"dealer ace, ace, nine", {Ace, Ace + 26, Nine}, true, false, 11, 31, 11, 11},
    {"player ace, six, ten", {Ace, Six, Ten}, false, false, 17, 27, 17, 17},
    {"player ten, six, eight: bust", {Ten, Six, Eight}, false, false, 24, 24, 24, 0},
    {"five cards to 21, charlie on", {Two, Two + 13, Five, Five + 13, Seven}, false, true, 21, 21, 21, 23},
    {"five cards to 21, charlie off", {Two, Two + 13, Five, Five + 13, Seven}, false, false, 21, 21, 21, 21},
    {"five cards with an ace, charlie on", {Ace, Two, Two + 13, Five, Five + 13}, false, true, 15, 25, 15, 23},
    {"five cards over 21 stay bust", {Ten, Two, Five, Six, Jack}, false, true, 33, 33, 33, 0},
    {"dealer five cards, charlie on", {Two, Two + 13, Five, Five + 13, Three}, true, true, 17, 17, 17, 23},
    {"dealer six cards, charlie on", {Two, Two + 13, Two + 26, Two + 39, Five, Three}, true, true, 16, 16, 16, 16},
    {"dealer ace and six", {Ace, Six}, true, false, 7, 17, 17, 17},
    {"dealer ace, six, ten", {Ace, Six, Ten}, true, false, 17, 27, 17, 17},
    {"dealer ten, six, nine: bust", {Ten, Six, Nine}, true, false, 25, 25, 25, 0},
    {"dealer two-card 21", {Ace + 39, Jack}, true, false, 11, 21, 21, 22},
    {"dealer 21 in three cards", {Seven, Seven + 13, Seven + 26}, true, false, 21, 21, 21, 21},
    {"ace and ten in a split hand", {Ace + 13, Ten + 26}, false, false, 11, 21, 21, 22},
    {"empty hand", {}, false, true, 0, 0, 0, 0},
};

// Each row runs both its totals and handResult on the same slots, so totals and code cannot drift
// apart unseen.
TEST(HandValues, TotalsAndCodesOfATableOfHands) {
    for (const auto& row : HandRows) {
        SCOPED_TRACE(row.name);
        const HandSlots slots = hand(row.cards);
        const HandTotals totals = row.dealer ? dealerTotals(slots) : playerTotals(slots);
        EXPECT_EQ(row.hard, totals.hard);
        EXPECT_EQ(row.soft, totals.soft);
        EXPECT_EQ(row.best, totals.best);
        EXPECT_EQ(row.code, handResult(slots, row.dealer, row.charlie));
    }
}

using HandResultMethods = TableFixture;

// The three methods turn the totals already in the fields into codes: ace and king at 21 becomes
// 22, the five-card split hand at 21 with charlie on becomes 23, and the dealer's hard 11 with a
// soft 31 becomes 11.
TEST_F(HandResultMethods, RewriteTheFieldsFromTheRunningTotals) {
    auto& w = table();
    w.fivecardcharlieon = true;
    w.PlayerCard = hand({Ace, King});
    w.playerresult = 21;
    w.PlayerSplitCard = hand({Two, Two + 13, Five, Five + 13, Seven});
    w.playersplitresult = 21;
    w.ComputerCard = hand({Ace, Ace + 13, Nine});
    // computertotal and computertotal2 hold the dealer's hard and soft totals, here 11 and 31 from
    // ace, ace, nine.
    w.computertotal = 11;
    w.computertotal2 = 31;
    w.calculateplayerresult();
    w.calculatecomputerresult();
    w.calculateplayersplitresult();
    EXPECT_EQ(22, w.playerresult);
    EXPECT_EQ(23, w.playersplitresult);
    EXPECT_EQ(11, w.computerresult);

    // A split ace still shows 1 until its next card; as a code it stays 1.
    w.PlayerCard = hand({Ace});
    w.playerresult = 1;
    w.calculateplayerresult();
    EXPECT_EQ(1, w.playerresult);

    // A hard and soft total of 22 is a bust, code 0.
    w.computertotal = 22;
    w.computertotal2 = 22;
    w.calculatecomputerresult();
    EXPECT_EQ(0, w.computerresult);
}

}  // namespace
}  // namespace tavrell::test
