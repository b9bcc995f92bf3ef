// Settling a round: finished hands laid out on the table as the dealing chain
// leaves them, settled, and read back from the bank, the counters, the
// flashing flags, the next bet and the coins sound.
#include "tests/table/RoundFixture.h"

#include <algorithm>
#include <ostream>

namespace tavrell::test {
namespace {

// Table options a row sets before settling. At their defaults a blackjack pays two to one, two
// bust hands push and charlie is off.
struct Rules {
    // Copied into pWinningsAmount. 0 pays a blackjack two to one, 1 pays three to two and 2 pays
    // six to five, as the rows show on a bet of 100: 1200, 1150 and 1120.
    int bonusChoice = 0;
    // Copied into doubletavrell. When false, a blackjack pays even money: 1100 on a bet of 100.
    bool payBonus = true;
    bool dealerWinsIfBust = false;
    bool charlie = false;
};

// One settlement case: the hands and stakes laid on the table, followed by the values expected
// once the settlement and the bank count are over.
struct SettleRow {
    const char* name;
    std::vector<int> player;
    std::vector<int> split;
    std::vector<int> dealer;
    // The bet as text in the bet box, after any insurance stake has come out of it.
    const char* bet;
    double insurance;
    bool surrendered;
    Rules rules;
    double bankBefore;
    // Expected.
    double bank;
    const char* label;
    const char* playerWins;
    const char* dealerWins;
    // Expected values of playerwon and computerwon straight after settling. A push sets both.
    bool playerFlashes;
    bool dealerFlashes;
    // Whether coins.mp3 plays. In every row it plays exactly when the expected bank differs from
    // bankBefore.
    bool coins;
    // The bet box text after settling: the insurance stake is returned into it, or it shows 0 once
    // the game has ended.
    const char* nextBet;
};

// Lets gtest name a failing row by its name instead of printing its bytes.
void PrintTo(const SettleRow& row, std::ostream* out) { *out << row.name; }

const Rules bonusThreeToTwo{.bonusChoice = 1};
const Rules bonusSixToFive{.bonusChoice = 2};
const Rules evenMoney{.payBonus = false};
const Rules dealerWinsBust{.dealerWinsIfBust = true};
const Rules charlieOn{.charlie = true};

// Empty: the hand was never split.
const std::vector<int> none;
const std::vector<int> twenty{hearts(10), diamonds(10)};
const std::vector<int> nineteen{hearts(10), diamonds(9)};
const std::vector<int> playerBlackJack{hearts(1), hearts(13)};
const std::vector<int> dealerBlackJack{spades(1), spades(13)};
const std::vector<int> dealerTwenty{spades(10), clubs(10)};
const std::vector<int> dealerSeventeen{spades(10), spades(7)};
const std::vector<int> dealerSoftEighteen{spades(1), spades(7)};
const std::vector<int> sixteen{hearts(10), diamonds(6)};

const SettleRow settleRows[] = {
    {"WinPaysTheBet", twenty, none, {spades(10), spades(9)}, "100", 0, false, {}, 1000,
     1100, "Bank: $1100.00", "1", "0", true, false, true, "100"},
    {"LossTakesTheBet", {hearts(10), diamonds(8)}, none, dealerTwenty, "100", 0, false, {}, 1000,
     900, "Bank: $900.00", "0", "1", false, true, true, "100"},
    {"BlackJackPaysTwoToOne", playerBlackJack, none, dealerTwenty, "100", 0, false, {}, 1000,
     1200, "Bank: $1200.00", "1", "0", true, false, true, "100"},
    {"BlackJackPaysThreeToTwo", playerBlackJack, none, dealerTwenty, "100", 0, false, bonusThreeToTwo, 1000,
     1150, "Bank: $1150.00", "1", "0", true, false, true, "100"},
    {"BlackJackPaysSixToFive", playerBlackJack, none, dealerTwenty, "100", 0, false, bonusSixToFive, 1000,
     1120, "Bank: $1120.00", "1", "0", true, false, true, "100"},
    {"BlackJackPaysEvenMoneyWithoutTheBonus", playerBlackJack, none, dealerTwenty, "100", 0, false, evenMoney, 1000,
     1100, "Bank: $1100.00", "1", "0", true, false, true, "100"},
    {"BlackJacksPush", playerBlackJack, none, dealerBlackJack, "100", 0, false, {}, 1000,
     1000, "Bank: $1000.00", "0", "0", true, true, false, "100"},
    {"DealerCharlieBeatsBlackJack", playerBlackJack, none, {spades(2), spades(3), clubs(2), clubs(3), spades(4)},
     "100", 0, false, charlieOn, 1000,
     900, "Bank: $900.00", "0", "1", false, true, true, "100"},
    {"CharlieBeatsDealerBlackJackAtEvenMoney", {hearts(2), hearts(3), diamonds(2), diamonds(3), hearts(4)}, none,
     dealerBlackJack, "100", 0, false, charlieOn, 1000,
     1100, "Bank: $1100.00", "1", "0", true, false, true, "100"},
    {"BothBustPush", {hearts(10), diamonds(10), hearts(5)}, none, {spades(10), spades(6), clubs(10)}, "100", 0, false,
     {}, 1000,
     1000, "Bank: $1000.00", "0", "0", true, true, false, "100"},
    {"BothBustGoToTheDealerWhenHeWinsBusts", {hearts(10), diamonds(10), hearts(5)}, none,
     {spades(10), spades(6), clubs(10)}, "100", 0, false, dealerWinsBust, 1000,
     900, "Bank: $900.00", "0", "1", false, true, true, "100"},
    {"SplitBothWin", nineteen, {diamonds(10), hearts(8)}, dealerSeventeen, "100", 0, false, {}, 1000,
     1200, "Bank: $1200.00", "2", "0", true, false, true, "100"},
    {"SplitOneWonOneLost", nineteen, {diamonds(10), hearts(6)}, dealerSeventeen, "100", 0, false, {}, 1000,
     1000, "Bank: $1000.00", "1", "1", true, true, false, "100"},
    {"SplitAceAndTenIsPaidTheBonus", {hearts(10), diamonds(7)}, {diamonds(1), diamonds(10)},
     {spades(10), spades(8)}, "100", 0, false, {}, 1000,
     1100, "Bank: $1100.00", "1", "1", true, true, true, "100"},
    // The stake came out of the bet of 100 and goes back into it.
    {"InsuranceWonAgainstDealerBlackJack", nineteen, none, dealerBlackJack, "50", 50, false, {}, 1000,
     1050, "Bank: $1050.00", "0", "1", false, true, true, "100"},
    {"InsuranceLost", nineteen, none, dealerSoftEighteen, "50", 50, false, {}, 1000,
     1000, "Bank: $1000.00", "1", "0", true, false, false, "100"},
    {"SurrenderLosesHalfTheBet", sixteen, none, dealerSeventeen, "100", 0, true, {}, 1000,
     950, "Bank: $950.00", "0", "1", false, true, true, "100"},
    {"SurrenderLosesTheInsuranceToo", sixteen, none, dealerSoftEighteen, "80", 20, true, {}, 1000,
     940, "Bank: $940.00", "0", "1", false, true, true, "100"},
    // The bank floors at 0 and the game ends; pTargetMoney keeps the last bank.
    {"LossBelowZeroEndsTheGame", nineteen, {diamonds(10), hearts(8)}, dealerTwenty, "100", 0, false, {}, 100,
     100, "Bank: $0.00", "0", "0", false, true, false, "0"},
    // 1000 + 0.015 goes into the bank as whole cents.
    {"BonusIsRoundedToWholeCents", playerBlackJack, none, dealerTwenty, "0.01", 0, false, bonusThreeToTwo, 1000,
     1000.02, "Bank: $1000.02", "1", "0", true, false, true, "0.01"},
    // 0.2 + 0.1 comes back as the bet typed, not as 0.30000000000000004.
    {"BetComesBackInWholeCents", nineteen, none, dealerSoftEighteen, "0.2", 0.1, false, {}, 1000,
     1000.1, "Bank: $1000.10", "1", "0", true, false, true, "0.3"},
};

// Runs the test below once for each row of settleRows.
struct Settlement : RoundFixture, ::testing::WithParamInterface<SettleRow> {};
using SettlementRound = RoundFixture;

TEST_P(Settlement, MovesMoneyAndCountsTheWinner) {
    const SettleRow& row = GetParam();
    startGame();
    t->pWinningsAmount = row.rules.bonusChoice;
    t->doubletavrell = row.rules.payBonus;
    t->pDealerWinsIfBust = row.rules.dealerWinsIfBust;
    t->fivecardcharlieon = row.rules.charlie;
    setBank(row.bankBefore);
    t->betplaced->setText(row.bet);
    t->pInsuranceBet = row.insurance;
    // Place Bet took the bet before the stake came out of it.
    t->betAsPlaced = tk::RoundToCents(tk::Val(row.bet) + row.insurance);
    layOutHands(row.player, row.split, row.dealer);
    t->pSurrendered = row.surrendered;
    // Sounds from starting the game are dropped, so only the settlement's sounds are looked at.
    platform.sounds.clear();

    // Surrendered rows settle through their own path, and every other row through
    // calculateresults.
    if (row.surrendered) t->calculatesurrenderresults();
    else t->calculateresults();

    // The flags are read straight after settling, before the clock moves on.
    EXPECT_EQ(row.playerFlashes, t->playerwon);
    EXPECT_EQ(row.dealerFlashes, t->computerwon);
    playUntilIdle();
    EXPECT_EQ(row.bank, t->pTargetMoney);
    EXPECT_EQ(row.label, t->moneyamount->text());
    EXPECT_EQ(row.playerWins, t->playerwin->text());
    EXPECT_EQ(row.dealerWins, t->Compwin->text());
    EXPECT_EQ(row.nextBet, t->betplaced->text());
    const auto played = [&](const char* file) {
        return std::any_of(platform.sounds.begin(), platform.sounds.end(),
                           [&](const auto& sound) { return sound.file == file; });
    };
    // The cash register plays in every row.
    EXPECT_TRUE(played("cashregister.mp3"));
    EXPECT_EQ(row.coins, played("coins.mp3"));
    EXPECT_EQ("", t->checkInvariants());
}

// Each instance takes its row's name, for example
// Rows/Settlement.MovesMoneyAndCountsTheWinner/WinPaysTheBet.
INSTANTIATE_TEST_SUITE_P(Rows, Settlement, ::testing::ValuesIn(settleRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A win of 100 from 1000 reaches 1100, below the highest bank of 1500, so that record stays. A
// second win of 500 from 1100 reaches 1600 and raises it.
TEST_F(SettlementRound, HighestBankRisesOnlyWhenASettlementPassesIt) {
    startGame();
    t->currentmoneyreached = 1500;
    layOutHands(twenty, none, {spades(10), spades(9)});
    t->betplaced->setText("100");
    t->calculateresults();
    EXPECT_EQ(1100, t->pTargetMoney);
    EXPECT_EQ(1500, t->currentmoneyreached);

    // The first count has to run out before the hands are laid out again.
    playUntilIdle();
    layOutHands(twenty, none, {spades(10), spades(9)});
    t->betplaced->setText("500");
    t->calculateresults();
    EXPECT_EQ(1600, t->currentmoneyreached);
}

// With the cash register off, the coins play at once and the count starts
// with them; with the coins off, the bank counts in silence.
TEST_F(SettlementRound, CoinsWaitForTheCashRegisterOnlyWhenItPlays) {
    struct Row {
        const char* name;
        bool cashRegister;
        bool coins;
        std::vector<std::string> atOnce;
        int coinsTimer;
        int countingTimer;
    };
    // Each row wins 10 with 20 against 19. With the register on, the coins wait on coinstimer and
    // the bank count has not yet started.
    const Row rows[] = {
        {"both", true, true, {"cashregister.mp3"}, tk::Timer::Single, tk::Timer::Off},
        {"coins alone", false, true, {"coins.mp3"}, tk::Timer::Off, tk::Timer::Multiple},
        {"silent", false, false, {}, tk::Timer::Off, tk::Timer::Multiple},
    };
    // The game starts only once, so the bank carries over from row to row: three wins of 10 end at
    // 1030.
    startGame();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        t->cashregisterenabled = row.cashRegister;
        t->coinsenabled = row.coins;
        layOutHands(twenty, none, {spades(10), spades(9)});
        t->betplaced->setText("10");
        platform.sounds.clear();
        t->calculateresults();
        std::vector<std::string> played;
        for (const auto& sound : platform.sounds) played.push_back(sound.file);
        EXPECT_EQ(row.atOnce, played);
        EXPECT_EQ(row.coinsTimer, t->coinstimer->mode());
        EXPECT_EQ(row.countingTimer, t->moneyspinningtimer->mode());
        // Each count finishes before the next row settles.
        playUntilIdle();
    }
    EXPECT_EQ("Bank: $1030.00", t->moneyamount->text());
}

}  // namespace
}  // namespace tavrell::test
