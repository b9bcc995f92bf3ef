// The player's decisions and the buttons that offer them: the bet's checks,
// Double and Split against the bank and the cards, what Stand, Double and
// Surrender leave enabled, and the rounds where a split or insurance meets a
// doubled or finished hand.
#include "dialogs/Prefswin.h"
#include "dialogs/WInsuranceWindow.h"
#include "table/RoundSteps.h"
#include "tests/table/RoundFixture.h"

namespace tavrell::test {
namespace {

using PlayerActions = RoundFixture;

constexpr const char* SurrenderOffered = "Surrender Current Hand";

// The bet field holds digits only, but its text is read without a sign all
// the same, so nothing but a finite amount above 0 starts a round.
TEST_F(PlayerActions, BetMustBeAboveZeroAndWithinTheBank) {
    struct Row {
        const char* name;
        const char* bet;
        const char* message;
    };
    const char* tooMuch = "You are not able to place a bet of this amount.";
    const char* nothing = "Please place a bet of greater than $0.";
    const Row rows[] = {
        {"a cent above the bank", "1000.01", tooMuch},
        {"zero", "0", nothing},
        {"empty", "", nothing},
        {"negative", "-5", nothing},
        {"not a number", "abc", nothing},
        {"infinity", "inf", nothing},
        {"not a number either", "nan", nothing},
    };
    startGame();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform.messages.clear();
        const int beeps = platform.beeps;
        placeBet(row.bet, {});
        EXPECT_EQ(beeps + 1, platform.beeps);
        EXPECT_EQ(std::vector<std::string>{row.message}, platform.messages);
        EXPECT_EQ(tk::Timer::Off, t->CardDealingTimer->mode());
        EXPECT_TRUE(t->bPlaceBet->enabled());
        EXPECT_TRUE(t->betplaced->enabled());
        if (row.message == tooMuch) {
            // Selected whole, for the player to type a smaller bet over it.
            EXPECT_EQ(0, t->betplaced->selStart());
            EXPECT_EQ(7, t->betplaced->selLength());
        }
    }

    platform.messages.clear();
    placeBet("1000", {hearts(10), spades(10), hearts(9)});
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(tk::Timer::Multiple, t->CardDealingTimer->mode());
    EXPECT_FALSE(t->bPlaceBet->enabled());
    EXPECT_FALSE(t->betplaced->enabled());
}

// The bank is what follows the label's first seven characters, whatever
// they are: a label read back from a settings file may hold anything.
TEST_F(PlayerActions, TheBankIsReadAfterTheLabelsFirstSevenCharacters) {
    struct Row {
        const char* label;
        double bank;
    };
    const Row rows[] = {
        {"Bank: $1000.00", 1000}, {"B\xC3\xA4nk: $250", 250}, {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC: $ 75.5", 75.5},
        {"\xFF\xFEnk: $40", 40},  {"Bank: $", 0},           {"Bank", 0},
        {"", 0},
    };
    startGame();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        t->moneyamount->setText(row.label);
        EXPECT_EQ(row.bank, bankOnLabel(*t));
    }
}

TEST_F(PlayerActions, PlaceBetWaitsForTheBankToStopCounting) {
    startGame();
    placeBet("100", {hearts(1), spades(10), hearts(13), clubs(7)});
    playUntilDealingWaits();
    ASSERT_NE(tk::Timer::Off, t->coinstimer->mode());
    placeBet("100", {hearts(10), spades(10), hearts(9)});
    EXPECT_EQ(tk::Timer::Off, t->CardDealingTimer->mode());
    EXPECT_TRUE(platform.messages.empty());

    playUntilIdle();
    t->bPlaceBet->push();
    EXPECT_EQ(tk::Timer::Multiple, t->CardDealingTimer->mode());
    EXPECT_EQ(1200, t->pTargetMoney);
}

TEST_F(PlayerActions, DoubleAndSplitNeedASecondStakeAndSplitAPair) {
    struct Row {
        const char* name;
        double bank;
        const char* bet;
        int first;
        int second;
        bool doubleOffered;
        bool splitOffered;
    };
    const Row rows[] = {
        {"two kings", 1000, "100", hearts(13), clubs(13), true, true},
        {"king and queen", 1000, "100", hearts(13), hearts(12), true, false},
        {"two aces", 1000, "100", hearts(1), clubs(1), true, true},
        {"twice the bet is the bank", 100, "50", hearts(8), diamonds(8), true, true},
        {"a cent more", 100, "50.01", hearts(8), diamonds(8), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        t->newbanklevel = row.bank;
        startGame();
        placeBet(row.bet, {row.first, spades(9), row.second});
        playUntilDealingWaits();
        EXPECT_EQ(row.doubleOffered, t->bDouble->enabled());
        EXPECT_EQ(row.splitOffered, t->bSplit->enabled());
        EXPECT_TRUE(t->bSurrender->enabled());
        EXPECT_EQ(SurrenderOffered, t->bSurrender->helpTag());
    }
}

// Once the hand has stood, doubled or surrendered, nothing but the dealer's
// play is left: no second Double, no Split of a stood hand, no Hit.
TEST_F(PlayerActions, StandDoubleAndSurrenderEndTheHandsDecisionsAtOnce) {
    struct Row {
        const char* name;
        tk::BevelButton* Mainwin::*button;
    };
    const Row rows[] = {
        {"stand", &Mainwin::bStay},
        {"double", &Mainwin::bDouble},
        {"surrender", &Mainwin::bSurrender},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startGame();
        placeBet("100", {hearts(5), spades(10), diamonds(5), clubs(9), clubs(7)});
        playUntilDealingWaits();
        ASSERT_TRUE(t->bDouble->enabled());
        ASSERT_TRUE(t->bSplit->enabled());

        (t->*row.button)->push();
        for (auto* button : {t->bDouble, t->bSplit, t->bHit, t->bStay, t->bSurrender}) {
            EXPECT_FALSE(button->enabled()) << button->name();
        }
        EXPECT_EQ(SurrenderRefused, t->bSurrender->helpTag());
        const std::string bet = t->betplaced->text();
        t->bDouble->push();
        t->bSplit->push();
        EXPECT_EQ(bet, t->betplaced->text());
        EXPECT_FALSE(t->PlayerHasSplit);
        playUntilIdle();
        // A doubled bet is halved again for the next round.
        EXPECT_EQ("100", t->betplaced->text());
        EXPECT_EQ("", t->checkInvariants());
        platform.randoms.clear();
    }
}

TEST_F(PlayerActions, HitWhileACardSlidesDealsNothingButEndsDoubleAndSplit) {
    startGame();
    placeBet("100", {hearts(5), spades(10), diamonds(5)});
    ASSERT_TRUE(clock.runUntil([&] { return t->PlayerCard[2] != 0; }));
    ASSERT_NE(tk::Timer::Off, t->CardSlidingTimer->mode());
    ASSERT_TRUE(t->bDouble->enabled());
    t->bHit->push();
    EXPECT_EQ(0, t->PlayerCard[3]);
    EXPECT_FALSE(t->bDouble->enabled());
    EXPECT_FALSE(t->bSplit->enabled());
}

// A split hand whose second card made 21 has stopped; standing on the main
// hand hands the round to the dealer instead of waiting for a Hit that would
// deal to a finished hand.
TEST_F(PlayerActions, StandAfterTheSplitHandMadeTwentyOneLetsTheDealerPlay) {
    startGame();
    placeBet("100", {hearts(1), spades(9), diamonds(1), hearts(5), clubs(13), clubs(8)});
    playUntilDealingWaits();
    ASSERT_TRUE(t->bSplit->enabled());
    press(*t->bSplit);
    playUntilDealingWaits();
    ASSERT_TRUE(t->PlayerStoppedSplit);

    press(*t->bStay);
    EXPECT_FALSE(t->bHit->enabled());
    playUntilIdle();
    // Soft 16 loses to 17; ace and king in the split hand is a BlackJack, paid 2:1.
    EXPECT_EQ("dealer: Spades9 Clubs8\n"
              "player: Hearts1 Hearts5\n"
              "split: Diamonds1 ClubsK\n"
              "Bank: $1100.00\n"
              "sounds: sBlackJackSound.wav 100 cashregister.mp3 100 coins.mp3 100",
              transcript());
    EXPECT_EQ("", t->checkInvariants());
}

// Insurance and Double may come in either order: the stake comes out of the
// bet on the table, the doubling doubles the bet on the table, and the next
// round starts from the bet as the player placed it all the same.
TEST_F(PlayerActions, InsuredDoubledRoundGivesBackTheBetAsPlaced) {
    struct Row {
        const char* name;
        bool doubleFirst;
        const char* stake;
        const char* bankAndSounds;
    };
    // 21 beats the dealer's soft 18 with the bet on the table; the stake is lost.
    const Row rows[] = {
        {"insurance 50, then double", false, "50", "Bank: $1050.00\nsounds: cashregister.mp3 100 coins.mp3 100"},
        // Double in the dealing tick between the player's second card and the offer.
        {"double, then insurance 100", true, "100", "Bank: $1000.00\nsounds: cashregister.mp3 100"},
        {"double, then insurance 25", true, "25", "Bank: $1150.00\nsounds: cashregister.mp3 100 coins.mp3 100"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startGame();
        // The dealer's second card comes with the answer to the offer.
        if (row.doubleFirst) placeBet("100", {hearts(5), spades(1), hearts(6), diamonds(10), clubs(7)});
        else placeBet("100", {hearts(5), spades(1), hearts(6), clubs(7), diamonds(10)});
        if (row.doubleFirst) {
            ASSERT_TRUE(clock.runUntil([&] { return t->PlayerCard[2] != 0 && t->CardSlidingTimer->mode() == tk::Timer::Off; }));
            ASSERT_TRUE(t->bDouble->enabled());
            press(*t->bDouble);
        }
        playUntilDealingWaits();
        auto* sheet = application.findOpen<WInsuranceWindow>();
        ASSERT_NE(nullptr, sheet);
        sheet->eInsuranceBet->userEdited(row.stake);
        sheet->PushButton1->push();
        if (!row.doubleFirst) {
            playUntilDealingWaits();
            ASSERT_TRUE(t->bDouble->enabled());
            press(*t->bDouble);
        }
        playUntilIdle();
        EXPECT_EQ(std::string("dealer: Spades1 Clubs7\n"
                              "player: Hearts5 Hearts6 Diamonds10\n"
                              "split:\n") +
                      row.bankAndSounds,
                  transcript());
        EXPECT_EQ("100", t->betplaced->text());
        EXPECT_EQ("", t->checkInvariants());
        platform.randoms.clear();
    }
}

// A hand the rules no longer stop: charlie switched off while the two-card
// 21 slides in leaves the hand open through the settlement, whose button
// refresh offers Surrender. Between rounds nothing that deals or settles
// may be offered: a Surrender there would deal a round with no bet.
TEST_F(PlayerActions, NothingThatDealsIsOfferedBetweenRounds) {
    startGame();
    t->fivecardcharlieon = true;
    placeBet("100", {hearts(1), spades(1), hearts(13), clubs(7)});
    ASSERT_TRUE(clock.runUntil([&] { return t->PlayerCard[2] != 0; }));
    ASSERT_FALSE(t->PlayerStopped);
    t->bSettings->push();
    auto* prefs = application.findOpen<Prefswin>();
    ASSERT_NE(nullptr, prefs);
    prefs->fivecardcheck->click();
    prefs->PushButton1->push();
    ASSERT_FALSE(t->fivecardcharlieon);
    playUntilDealingWaits();
    auto* sheet = application.findOpen<WInsuranceWindow>();
    ASSERT_NE(nullptr, sheet);
    sheet->PushButton2->push();
    playUntilIdle();
    ASSERT_TRUE(t->bPlaceBet->enabled());
    EXPECT_EQ("Bank: $1200.00", t->moneyamount->text());

    for (auto* button : {t->bHit, t->bStay, t->bDouble, t->bSplit, t->bSurrender}) {
        EXPECT_FALSE(button->enabled()) << button->name();
    }
    EXPECT_EQ(SurrenderRefused, t->bSurrender->helpTag());
    application.enableMenuItems();
    EXPECT_FALSE(t->GameSurrenderHand()->enabled());
    application.chooseMenuItem("GameSurrenderHand");
    t->bSurrender->push();
    playUntilIdle();
    EXPECT_EQ(0, t->PlayerCard[1]);
    EXPECT_EQ(1200, t->pTargetMoney);
    EXPECT_EQ("Bank: $1200.00", t->moneyamount->text());
}

}  // namespace
}  // namespace tavrell::test
