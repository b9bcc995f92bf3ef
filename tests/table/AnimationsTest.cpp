// The table's animations tick by tick on the virtual clock, and the totals
// display.
#include "tests/table/TableFixture.h"

#include <vector>

namespace tavrell::test {
namespace {

using AnimationsTest = TableFixture;

// A tick moves the card 24 pixels right until it reaches its mark; a tick that finds it at or past
// the mark leaves it there and stops the timer.
TEST_F(AnimationsTest, ADealtCardSlidesInTwentyFourPixelsATick) {
    struct Row {
        const char* row;
        int slot;
        int from;
        int rest;
        int ticks;
    };
    // From -320, fourteen ticks of 24 reach 16 and the fifteenth stops; the dealer's slot 12 goes
    // from -56 by 14 × 24 to 280, also in fifteen ticks.
    const Row rows[] = {
        {"PlayerNormal", 1, -320, 16, 15},
        {"computernormal", 12, -56, 280, 15},   // the row's name in any case
        {"PlayerSplit", 1, 0, 0, 1},            // already at its mark: the first tick ends it
        {"PlayerNormal", 2, 40, 40, 1},         // past its mark, as after a split
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.row << " " << row.slot);
        auto& w = table();
        w.PlayerToSlide = row.row;
        w.thecanvastoslide = row.slot;
        // The row is picked from the name: a lowercase 'c' first means the dealer's row, an 'S' as
        // seventh letter the split row.
        auto& canvases = row.row[0] == 'c' ? w.computercanvas : row.row[6] == 'S' ? w.playersplitcanvas : w.playercanvas;
        tk::Canvas& card = *canvases[static_cast<std::size_t>(row.slot)];
        card.setLeft(row.from);
        w.CardSlidingTimer->setMode(tk::Timer::Multiple);

        std::vector<int> lefts;
        int ticks = 0;
        // The cap of 100 ticks ends a slide that never stops, so the count fails instead of the
        // test hanging.
        while (w.CardSlidingTimer->mode() != tk::Timer::Off && ticks < 100) {
            tick(*w.CardSlidingTimer);
            ++ticks;
            lefts.push_back(card.left());
        }
        EXPECT_EQ(row.ticks, ticks);
        EXPECT_EQ(row.rest, card.left());
        // The first tick gives -320 + 24 = -296 and the thirteenth -320 + 13 × 24 = -8.
        if (row.slot == 1 && row.from == -320) {
            EXPECT_EQ(-296, lefts.front());
            EXPECT_EQ(-8, lefts[12]);
        }
    }
}

// Nothing can arrive on a row or slot that does not exist: the slide ends at
// its first tick instead of holding every action that waits for it.
TEST_F(AnimationsTest, ASlideWithNoCardToMoveEndsAtOnce) {
    struct Row {
        const char* row;
        int slot;
    };
    // An unknown row name, an empty one, slot 0, and slot 13, past the last index of a 13-entry
    // row.
    const Row rows[] = {{"Nobody", 1}, {"", 1}, {"PlayerNormal", 0}, {"ComputerNormal", 13}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << '"' << row.row << "\" " << row.slot);
        auto& w = table();
        w.PlayerToSlide = row.row;
        w.thecanvastoslide = row.slot;
        w.CardSlidingTimer->setMode(tk::Timer::Multiple);
        tick(*w.CardSlidingTimer);
        EXPECT_EQ(tk::Timer::Off, w.CardSlidingTimer->mode());
        // The player's first card stays parked at -320, so nothing else was moved instead.
        EXPECT_EQ(-320, w.playercanvas[1]->left());
    }
}

TEST_F(AnimationsTest, TheTableGrowsForTheSplitRowThenDealsOn) {
    auto& w = table();
    w.stretchtimer->setMode(tk::Timer::Multiple);
    std::vector<int> heights;
    for (int i = 0; i < 7; ++i) {
        tick(*w.stretchtimer);
        heights.push_back(w.height());
    }
    // The table starts at 302 and grows 10 a tick; after seven ticks it is at 372 with the stretch
    // still running and neither the arrow nor the dealing started.
    EXPECT_EQ((std::vector<int>{312, 322, 332, 342, 352, 362, 372}), heights);
    EXPECT_EQ(tk::Timer::Multiple, w.stretchtimer->mode());
    EXPECT_FALSE(w.splitarrow->visible());
    EXPECT_EQ(tk::Timer::Off, w.CardDealingTimer->mode());

    // The eighth tick finds the full height, stops the stretch, shows the arrow at 189 and only
    // then starts the dealing timer.
    tick(*w.stretchtimer);
    EXPECT_EQ(tk::Timer::Off, w.stretchtimer->mode());
    EXPECT_TRUE(w.splitarrow->visible());
    EXPECT_EQ(189, w.splitarrow->top());
    EXPECT_EQ(tk::Timer::Multiple, w.CardDealingTimer->mode());
    EXPECT_EQ(304, w.Rectangle1->top());
}

TEST_F(AnimationsTest, TheTableShrinksBackAndHidesTheArrow) {
    auto& w = table();
    w.setHeight(372);
    w.splitarrow->setVisible(true);
    w.splitarrow->setTop(256);
    w.shrinktimer->setMode(tk::Timer::Multiple);
    // The first tick from 372 takes 10 off, hides the arrow and moves it back to 189.
    tick(*w.shrinktimer);
    EXPECT_EQ(362, w.height());
    EXPECT_FALSE(w.splitarrow->visible());
    EXPECT_EQ(189, w.splitarrow->top());
    // Eight ticks in all: after the one above, six more bring 362 down to 302 and the next finds
    // the normal height and stops.
    EXPECT_EQ(8, 1 + ticksUntilStopped(*w.shrinktimer));
    EXPECT_EQ(302, w.height());
    EXPECT_EQ(234, w.Rectangle1->top());

    // At the normal height the first tick ends it and leaves the arrow alone.
    w.splitarrow->setVisible(true);
    w.shrinktimer->setMode(tk::Timer::Multiple);
    EXPECT_EQ(1, ticksUntilStopped(*w.shrinktimer));
    EXPECT_TRUE(w.splitarrow->visible());
}

TEST_F(AnimationsTest, StartingTheShrinkStopsAGrowthStillRunning) {
    auto& w = table();
    w.stretchtimer->setMode(tk::Timer::Multiple);
    // The three stretch ticks due within 3 ms take the height from 302 to 332.
    clock.advance(3);
    ASSERT_EQ(332, w.height());
    w.shrinktimer->setMode(tk::Timer::Multiple);
    // Arming the shrink turns the stretch off, so the height returns to 302 and the dealing the
    // finished stretch would start never begins.
    ASSERT_TRUE(clock.runUntil([&] { return w.shrinktimer->mode() == tk::Timer::Off; }));
    EXPECT_EQ(302, w.height());
    EXPECT_EQ(tk::Timer::Off, w.stretchtimer->mode());
    EXPECT_FALSE(w.splitarrow->visible());
    EXPECT_EQ(tk::Timer::Off, w.CardDealingTimer->mode());
}

TEST_F(AnimationsTest, ALoneTotalFlashesSixTimesAndEndsVisible) {
    struct Row {
        const char* name;
        tk::Timer* Mainwin::*timer;
        tk::StaticText* Mainwin::*label;
    };
    // Member pointers let one loop run the same checks on the player's and the dealer's timer and
    // label.
    const Row rows[] = {{"player's total", &Mainwin::flashtotaltimer, &Mainwin::playertotaltext},
                        {"dealer's total", &Mainwin::flashcomptimer, &Mainwin::comptotaltext}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& w = table();
        tk::Timer& timer = *(w.*row.timer);
        tk::StaticText& label = *(w.*row.label);
        // Each tick toggles the label, starting from shown, and keeps the Single timer armed until
        // the sixth leaves it shown, stops the timer and resets flashnumber.
        timer.setMode(tk::Timer::Single);
        std::vector<bool> shown;
        for (int i = 0; i < 6; ++i) {
            tick(timer);
            shown.push_back(label.visible());
        }
        EXPECT_EQ((std::vector<bool>{false, true, false, true, false, true}), shown);
        EXPECT_EQ(tk::Timer::Off, timer.mode());
        EXPECT_EQ(0, w.flashnumber);
    }
}

TEST_F(AnimationsTest, TwoTotalFlashesShareTheirCounter) {
    auto& w = table();
    w.flashtotaltimer->setMode(tk::Timer::Single);
    w.flashcomptimer->setMode(tk::Timer::Single);
    // Ticks alternate, the player's first: the counter reaches 5 on the
    // dealer's third tick, which ends that flash; the player's counts on from 0.
    EXPECT_EQ(3, ticksUntilStopped(*w.flashcomptimer));
    EXPECT_EQ(tk::Timer::Single, w.flashtotaltimer->mode());
    EXPECT_EQ(0, w.flashnumber);
    // Six ticks, as for a lone flash, end the player's; both labels finish shown.
    EXPECT_EQ(6, ticksUntilStopped(*w.flashtotaltimer));
    EXPECT_TRUE(w.playertotaltext->visible());
    EXPECT_TRUE(w.comptotaltext->visible());
    EXPECT_EQ(0, w.flashnumber);
}

TEST_F(AnimationsTest, TheWinnersCountersFlashAndTheFlagsClear) {
    struct Row {
        const char* name;
        bool playerwon;
        bool computerwon;
    };
    // A push sets both flags, so both counters toggle on every one of the five ticks.
    const Row rows[] = {{"player", true, false}, {"dealer", false, true}, {"push", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& w = table();
        w.playerwon = row.playerwon;
        w.computerwon = row.computerwon;
        // Five ticks toggle the winner's counter and re-arm; the sixth makes
        // both counters visible and ends the flash.
        int playerToggles = 0;
        int dealerToggles = 0;
        w.flashwinnerstimer->setMode(tk::Timer::Multiple);
        for (int i = 0; i < 5; ++i) {
            const bool playerShown = w.playerwin->visible();
            const bool dealerShown = w.Compwin->visible();
            tick(*w.flashwinnerstimer);
            playerToggles += w.playerwin->visible() != playerShown;
            dealerToggles += w.Compwin->visible() != dealerShown;
        }
        EXPECT_EQ(row.playerwon ? 5 : 0, playerToggles);
        EXPECT_EQ(row.computerwon ? 5 : 0, dealerToggles);
        // The sixth tick shows both counters whatever they showed, stops the timer and clears both
        // flags and flashwinnersnumber.
        tick(*w.flashwinnerstimer);
        EXPECT_EQ(tk::Timer::Off, w.flashwinnerstimer->mode());
        EXPECT_TRUE(w.playerwin->visible());
        EXPECT_TRUE(w.Compwin->visible());
        EXPECT_FALSE(w.playerwon);
        EXPECT_FALSE(w.computerwon);
        EXPECT_EQ(0, w.flashwinnersnumber);
    }
}

TEST_F(AnimationsTest, TheBankCountsInBandsAndAlwaysEnds) {
    struct Row {
        const char* shown;
        double target;
        int ticks;
        const char* firstStep;
        const char* last;
    };
    // While counting, the label shows the amount without cents; a last tick writes the target with
    // two decimals. A gap smaller than the step lands at once, so 1000 to 1001 takes two ticks; a
    // label already at its target ends on the first tick; "Bank: $" counts from 0 in steps of 1,
    // ten ticks to 10 and an eleventh writing $10.00.
    const Row rows[] = {
        {"Bank: $1000.00", 1100, 29, "Bank: $1005", "Bank: $1100.00"},
        {"Bank: $1000.00", 900, 29, "Bank: $995", "Bank: $900.00"},
        {"Bank: $0.00", 2000000, 103, "Bank: $500000", "Bank: $2000000.00"},
        {"Bank: $1000000", 0, 101, "Bank: $950000", "Bank: $0.00"},
        {"Bank: $1000.00", 1000.5, 2, "Bank: $1000.5", "Bank: $1000.50"},
        {"Bank: $1000.00", 1001, 2, "Bank: $1001", "Bank: $1001.00"},
        {"Bank: $1000.00", 1000, 1, "Bank: $1000.00", "Bank: $1000.00"},
        {"Bank: $0.00", 1234.57, 40, "Bank: $500", "Bank: $1234.57"},
        {"Bank: $0.1", 0.3, 2, "Bank: $0.3", "Bank: $0.30"},
        {"Bank: $", 10, 11, "Bank: $1", "Bank: $10.00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.shown << " to " << row.target);
        auto& w = table();
        w.moneyamount->setText(row.shown);
        w.pTargetMoney = row.target;
        w.moneyspinningtimer->setMode(tk::Timer::Multiple);
        tick(*w.moneyspinningtimer);
        EXPECT_EQ(row.firstStep, w.moneyamount->text());
        EXPECT_EQ(row.ticks, 1 + ticksUntilStopped(*w.moneyspinningtimer));
        EXPECT_EQ(row.last, w.moneyamount->text());
    }
}

TEST_F(AnimationsTest, TheCountGoesOnFromWhateverTheLabelShows) {
    auto& w = table();
    // The count reads the label on every tick rather than keeping its own amount: moved to 1099,
    // one tick reaches 1100 and the next writes 1100.00 and stops.
    w.moneyamount->setText("Bank: $1000.00");
    w.pTargetMoney = 1100;
    w.moneyspinningtimer->setMode(tk::Timer::Multiple);
    tick(*w.moneyspinningtimer);
    w.moneyamount->setText("Bank: $1099");
    EXPECT_EQ(2, ticksUntilStopped(*w.moneyspinningtimer));
    EXPECT_EQ("Bank: $1100.00", w.moneyamount->text());
}

TEST_F(AnimationsTest, TheCoinsComeLateThenTheBankCounts) {
    auto& w = table();
    w.pCoinsVolume = 4;
    platform.sounds.clear();
    w.coinstimer->setMode(tk::Timer::Single);
    // The coins play only when the 200 ms single timer fires: nothing at 199, the sound at 200, at
    // volume 4 × 20 = 80.
    clock.advance(199);
    EXPECT_TRUE(platform.sounds.empty());
    clock.advance(1);
    ASSERT_EQ(1u, platform.sounds.size());
    EXPECT_EQ("coins.mp3", platform.sounds[0].file);
    EXPECT_EQ(80, platform.sounds[0].volume);
    EXPECT_EQ(tk::Timer::Off, w.coinstimer->mode());
    EXPECT_EQ(tk::Timer::Multiple, w.moneyspinningtimer->mode());
}

TEST_F(AnimationsTest, WithoutTheCoinsSoundTheBankStillCounts) {
    // With no resource folder openSound gives nullptr, so nothing plays, yet the count still
    // starts.
    platform.resources.clear();
    auto& w = table();
    platform.sounds.clear();
    w.coinstimer->setMode(tk::Timer::Single);
    tick(*w.coinstimer);
    EXPECT_TRUE(platform.sounds.empty());
    EXPECT_EQ(tk::Timer::Multiple, w.moneyspinningtimer->mode());
}

TEST_F(AnimationsTest, TotalsShowTheBestTotalsAndFlashATwentyOne) {
    struct Row {
        const char* name;
        int computertotal;
        int computertotal2;
        int playerresult;
        bool split;
        int playersplitresult;
        const char* dealerText;
        const char* playerText;
        bool dealerFlash;
        bool playerFlash;
    };
    // The dealer's second total counts an ace as 11 and is shown while 21 or less, as 17 for ace
    // and six; at 27 the first total, 17, is shown. Only a 21 flashes, including a split hand at
    // 21.
    const Row rows[] = {
        {"dealer ace and six", 7, 17, 12, false, 0, "17", "12", false, false},
        {"dealer ace, six, ten", 17, 27, 12, false, 0, "17", "12", false, false},
        {"dealer ace and ten flashes", 11, 21, 12, false, 0, "21", "12", true, false},
        {"dealer bust shows its total", 24, 24, 20, false, 0, "24", "20", false, false},
        {"player 21 flashes", 10, 10, 21, false, 0, "10", "21", false, true},
        {"split hand at 21 flashes", 10, 10, 18, true, 21, "10", "18 & 21", false, true},
        {"split totals", 10, 10, 17, true, 15, "10", "17 & 15", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& w = table();
        // Both flash timers are turned off first, so a Single mode afterwards comes from this
        // call.
        w.flashcomptimer->setMode(tk::Timer::Off);
        w.flashtotaltimer->setMode(tk::Timer::Off);
        w.computertotal = row.computertotal;
        w.computertotal2 = row.computertotal2;
        w.playerresult = row.playerresult;
        w.PlayerHasSplit = row.split;
        w.playersplitresult = row.playersplitresult;
        w.mShowTotals();
        EXPECT_EQ(row.dealerText, w.comptotaltext->text());
        EXPECT_EQ(row.playerText, w.playertotaltext->text());
        EXPECT_EQ(row.dealerFlash, w.flashcomptimer->mode() == tk::Timer::Single);
        EXPECT_EQ(row.playerFlash, w.flashtotaltimer->mode() == tk::Timer::Single);
    }
}

}  // namespace
}  // namespace tavrell::test
