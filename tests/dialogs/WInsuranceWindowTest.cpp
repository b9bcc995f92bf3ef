// The insurance dialog in a real round: the dealer's first card is an ace,
// the dialog holds the round, and Okay, Cancel or a window-manager close lets
// it go on.
#include "dialogs/Helpwin.h"
#include "dialogs/WInsuranceWindow.h"
#include "tests/dialogs/DialogFixture.h"

namespace tavrell::test {
namespace {

// Cards by number: hearts 1-13, diamonds 14-26, spades 27-39, clubs 40-52.
constexpr int TenOfHearts = 10;
constexpr int AceOfSpades = 27;
constexpr int NineOfDiamonds = 22;
constexpr int KingOfClubs = 52;
constexpr int SevenOfClubs = 46;

constexpr const char* NoStakeMessage =
    "If you wish to take insurance, enter a value of greater than $0.\n\n"
    "If you do not wish to take insurance, press the cancel button.";
constexpr const char* TooHighMessage = "You cannot place an insurance bet of this amount. Please re-enter the amount.";

struct InsuranceTest : DialogFixture {
    // A round in which the player holds 19 and the dealer shows an ace, up to
    // the insurance offer; `dealerSecond` is the dealer's hidden card.
    WInsuranceWindow* offerInsurance(const std::string& bet, int dealerSecond) {
        startGame();
        placeBet(bet, {TenOfHearts, AceOfSpades, NineOfDiamonds, dealerSecond});
        clock.runUntil([&] { return findOpen<WInsuranceWindow>() != nullptr; });
        return findOpen<WInsuranceWindow>();
    }
};

struct StakeRow {
    const char* name;
    const char* bet;
    const char* stake;
    const char* limit;
    const char* message;   // empty: the stake is accepted
    const char* betAfter;
    const char* tableLabel;
    double insured;
};

void PrintTo(const StakeRow& row, std::ostream* out) { *out << row.name; }

const StakeRow stakeRows[] = {
    {"ExactlyHalf", "10", "5", "Insurance (Up to $5):", "", "5", "Insurance: $5", 5},
    {"ACentTooMuch", "10", "5.01", "Insurance (Up to $5):", TooHighMessage, "10", "", 0},
    {"Zero", "10", "0", "Insurance (Up to $5):", NoStakeMessage, "10", "", 0},
    {"Empty", "10", "", "Insurance (Up to $5):", NoStakeMessage, "10", "", 0},
    {"HalfOfAnOddBet", "15", "7.5", "Insurance (Up to $7.5):", "", "7.5", "Insurance: $7.5", 7.5},
    {"LabelKeepsTheStakeAsTyped", "10", "2.50", "Insurance (Up to $5):", "", "7.5", "Insurance: $2.50", 2.5},
    {"OneCentBetCannotBeInsured", "0.01", "0.01", "Insurance (Up to $0.005):", TooHighMessage, "0.01", "", 0},
    {"CentsAreSubtractedExactly", "0.3", "0.1", "Insurance (Up to $0.15):", "", "0.2", "Insurance: $0.1", 0.1},
};

struct InsuranceStake : InsuranceTest, ::testing::WithParamInterface<StakeRow> {};

TEST_P(InsuranceStake, IsCheckedAgainstHalfTheBet) {
    const StakeRow& row = GetParam();
    auto* dialog = offerInsurance(row.bet, SevenOfClubs);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(row.limit, dialog->tInsuranceText->text());
    const int beeps = platform.beeps;
    dialog->cInsuranceCheckbox->click();
    dialog->eInsuranceBet->userEdited(row.stake);
    dialog->PushButton1->push();

    const bool accepted = std::string(row.message).empty();
    EXPECT_EQ(beeps, platform.beeps);
    EXPECT_EQ(row.betAfter, table->betplaced->text());
    EXPECT_EQ(row.tableLabel, table->tInsuranceAmount->text());
    EXPECT_EQ(row.insured, table->pInsuranceBet);
    EXPECT_EQ(accepted, table->pAskedForInsurance);
    // A refused stake writes nothing, not even the unticked box.
    EXPECT_EQ(!accepted, table->pOfferInsurance);
    EXPECT_EQ(accepted, dialog->isClosed());
    // Accepted: the dealer's second card is on its way and the dealing goes on.
    EXPECT_EQ(accepted, table->ComputerCard[2] != 0);
    EXPECT_EQ(accepted ? tk::Timer::Multiple : tk::Timer::Off, table->CardDealingTimer->mode());
    if (accepted) EXPECT_TRUE(platform.messages.empty());
    else EXPECT_EQ(std::vector<std::string>{row.message}, platform.messages);
}

INSTANTIATE_TEST_SUITE_P(Rows, InsuranceStake, ::testing::ValuesIn(stakeRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InsuranceTest, RoundRestsUntilTheDialogIsAnswered) {
    auto* dialog = offerInsurance("10", SevenOfClubs);
    ASSERT_NE(nullptr, dialog);
    clock.advance(5000);
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_EQ(0, table->ComputerCard[2]);
    EXPECT_FALSE(clock.armed(*table->CardDealingTimer));

    // Help comes up beside the dialog and leaves the round where it was.
    dialog->bHelp->push();
    EXPECT_NE(nullptr, findOpen<Helpwin>());
    EXPECT_FALSE(dialog->isClosed());
    EXPECT_FALSE(clock.armed(*table->CardDealingTimer));
}

enum class Answer { Okay, Cancel, WindowManagerClose };

struct AnswerRow {
    const char* name;
    Answer answer;
    bool untick;
    int dealerSecond;
    bool playerStands;   // false: the dealer's BlackJack settles at once
    double bank;
    bool offerAfter;
};

void PrintTo(const AnswerRow& row, std::ostream* out) { *out << row.name; }

const AnswerRow answerRows[] = {
    // The hand loses 5 of the lowered bet, the insurance wins 2 x 5.
    {"InsuredDealerBlackJack", Answer::Okay, false, KingOfClubs, false, 1005, true},
    // The hand wins 5, the insurance loses 5.
    {"InsuredPlayerWins", Answer::Okay, false, SevenOfClubs, true, 1000, true},
    {"DeclinedDealerBlackJack", Answer::Cancel, false, KingOfClubs, false, 990, true},
    {"DeclinedAndSwitchedOff", Answer::Cancel, true, SevenOfClubs, true, 1010, false},
    {"ClosedByTheWindowManager", Answer::WindowManagerClose, true, SevenOfClubs, true, 1010, false},
};

struct InsuranceAnswer : InsuranceTest, ::testing::WithParamInterface<AnswerRow> {};

TEST_P(InsuranceAnswer, LetsTheRoundGoOn) {
    const AnswerRow& row = GetParam();
    auto* dialog = offerInsurance("10", row.dealerSecond);
    ASSERT_NE(nullptr, dialog);
    if (row.untick) dialog->cInsuranceCheckbox->click();
    switch (row.answer) {
    case Answer::Okay:
        dialog->eInsuranceBet->userEdited("5");
        dialog->PushButton1->push();
        break;
    case Answer::Cancel:
        dialog->PushButton2->push();
        break;
    case Answer::WindowManagerClose:
        dialog->userClose();
        break;
    }
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_TRUE(table->pAskedForInsurance);
    EXPECT_EQ(row.offerAfter, table->pOfferInsurance);

    playUntilIdle();
    EXPECT_EQ(row.playerStands, table->bStay->enabled());
    if (row.playerStands) {
        table->bStay->push();
        playUntilIdle();
    }
    EXPECT_TRUE(table->bPlaceBet->enabled());
    EXPECT_EQ(row.bank, table->pTargetMoney);
    EXPECT_EQ("10", table->betplaced->text());
    EXPECT_EQ("", table->checkInvariants());
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, InsuranceAnswer, ::testing::ValuesIn(answerRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrell::test
