// The start and the end of a game: New Game with a fresh bank and shoe, the
// high-score entry when a game ends, the "Game Over" table, and a game ended
// in the middle of a round.
#include "dialogs/WInsuranceWindow.h"
#include "settings/Highscoreswin.h"
#include "table/Timings.h"
#include "tests/table/RoundFixture.h"

#include <algorithm>

namespace tavrell::test {
namespace {

using GameStartEnd = RoundFixture;

// Shared by the walk-away and empty-bank cases: the state an ended game must leave, with the
// dealer total label reading "Game Over", the player total blank, the bank label at $0.00, both
// win counts and the bet field at "0", and the bet field, Place Bet, the play buttons and Walk
// Away all disabled.
void expectGameOver(const Mainwin& t) {
    EXPECT_TRUE(t.walkedaway);
    EXPECT_EQ("Game Over", t.comptotaltext->text());
    EXPECT_EQ("", t.playertotaltext->text());
    EXPECT_EQ("Bank: $0.00", t.moneyamount->text());
    EXPECT_EQ("0", t.playerwin->text());
    EXPECT_EQ("0", t.Compwin->text());
    EXPECT_EQ("0", t.betplaced->text());
    for (auto* control : std::initializer_list<tk::Control*>{t.bPlaceBet, t.betplaced, t.bHit, t.bStay, t.bDouble,
                                                             t.bSplit, t.bWalkAway}) {
        // Streaming the control's name makes a failure say which control was still enabled.
        EXPECT_FALSE(control->enabled()) << control->name();
    }
}

// Ann's round ends with the bank at 1200, up from the starting 1000. Starting Bea's game must
// first record Ann's game in the high scores and then set up the table as new.
TEST_F(GameStartEnd, NewGameEndsTheRunningGameThenStartsAFreshOne) {
    startGame("Ann");
    placeBet("100", {hearts(1), spades(10), hearts(13), clubs(7)});
    playUntilIdle();
    ASSERT_EQ(1200, t->pTargetMoney);

    // Cleared so that the count of name dialogs below sees only the New Game for Bea.
    platform.log.clear();
    startGame("Bea");
    // Ann's game gained a fifth and the table was empty: it is row 0.
    EXPECT_EQ("Ann", t->playerreached[0]);
    // moneyreached keeps the bank as a number, while the rounds won are kept as text.
    EXPECT_EQ(1200, t->moneyreached[0]);
    EXPECT_EQ("1", t->pNumberOfRoundsWon[0]);
    auto* scores = application.findOpen<Highscoreswin>();
    ASSERT_NE(nullptr, scores);
    // The score window shows the ended game's highest bank without cents, unlike the "Bank:"
    // label.
    EXPECT_EQ("Highest Sum Reached In This Game: $1200", scores->tMoneyreached->text());
    // Exactly one name dialog: New Game asks for the name once, and recording Ann's game opens no
    // second one.
    EXPECT_EQ(1, std::count(platform.log.begin(), platform.log.end(), "modal: Choose Name..."));

    EXPECT_EQ("Bea", t->playername->text());
    EXPECT_EQ("Bank: $1000.00", t->moneyamount->text());
    EXPECT_EQ(1000, t->pTargetMoney);
    EXPECT_EQ("0", t->playerwin->text());
    EXPECT_EQ("0", t->Compwin->text());
    EXPECT_EQ("", t->comptotaltext->text());
    EXPECT_EQ("0", t->betplaced->text());
    // The "0" in the bet field is selected whole and the field has the focus, so the first digit
    // typed replaces it.
    EXPECT_EQ(0, t->betplaced->selStart());
    EXPECT_EQ(1, t->betplaced->selLength());
    EXPECT_EQ(t->betplaced, t->focus());
    // Every thecard entry is back at 0.
    EXPECT_TRUE(std::all_of(t->thecard.begin(), t->thecard.end(), [](int dealt) { return dealt == 0; }));
    // walkedaway is cleared, so Walk Away is enabled again for the new game.
    EXPECT_FALSE(t->walkedaway);
    EXPECT_TRUE(t->bWalkAway->enabled());
    EXPECT_TRUE(t->bPlaceBet->enabled());
    EXPECT_EQ("", t->checkInvariants());
}

// With no game running yet, New Game has nothing to record, so no score window opens.
TEST_F(GameStartEnd, NewGameWithoutARunningGameShowsNoHighScores) {
    startGame();
    EXPECT_EQ(nullptr, application.findOpen<Highscoreswin>());
    EXPECT_EQ("Bank: $1000.00", t->moneyamount->text());
}

TEST_F(GameStartEnd, GameEntersTheHighScoresOnlyWhenItBeatsTheFifthRow) {
    // started and reached become moneystartedon and currentmoneyreached, fifthReached and
    // fifthStarted fill row 4 of the table, enters says whether Ann must take row 4, and highest
    // is the expected score label.
    struct Row {
        const char* name;
        double started;
        double reached;
        double fifthReached;
        const char* fifthStarted;
        bool enters;
        const char* highest;
    };
    // The rows show the entry rule as a gain ratio: 1500/1000 = 1.5 ties the fifth row's 1500/1000
    // and stays out, 1501/1000 = 1.501 beats it and enters, and against an empty fifth row
    // 1000.5/1000 enters while exactly 1000/1000 does not.
    const Row rows[] = {
        {"ratio exactly 1.0", 1000, 1000, 0, "", false, "Highest Sum Reached In This Game: $1000"},
        {"ratio equal to the fifth row's", 1000, 1500, 1500, "1000", false, "Highest Sum Reached In This Game: $1500"},
        {"ratio above the fifth row's", 1000, 1501, 1500, "1000", true, "Highest Sum Reached In This Game: $1501"},
        {"fifth row empty", 1000, 1000.5, 0, "", true, "Highest Sum Reached In This Game: $1000.5"},
        // No gain ratio without a start: no entry, and nothing divides by 0.
        {"started with nothing", 0, 500, 0, "", false, "Highest Sum Reached In This Game: $500"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startGame("Ann");
        // Rows 0 to 3 hold 10000 from 1000, a ratio of 10 that no row here reaches, so Ann can
        // only land in row 4 and row 3 must stay "Top".
        for (int i = 0; i < 4; ++i) {
            t->moneyreached[i] = 10000;
            t->playerstarted[i] = "1000";
            t->playerreached[i] = "Top";
        }
        t->moneyreached[4] = row.fifthReached;
        t->playerstarted[4] = row.fifthStarted;
        // A fifth row without money also gets no name, like an unused row of the table.
        t->playerreached[4] = row.fifthReached > 0 ? "Fifth" : "";
        t->moneystartedon = row.started;
        t->currentmoneyreached = row.reached;

        // Walking away ends the game and decides the entry from the values set above.
        t->bWalkAway->push();
        EXPECT_EQ(row.enters, t->playerreached[4] == "Ann");
        EXPECT_EQ("Top", t->playerreached[3]);
        auto* scores = application.findOpen<Highscoreswin>();
        ASSERT_NE(nullptr, scores);
        // The label shows 1000.5 as "$1000.5", with no rounding to cents.
        EXPECT_EQ(row.highest, scores->tMoneyreached->text());
        expectGameOver(*t);
        // Closed so that the next row's findOpen can only find the window its own walk-away
        // opened.
        scores->Close();
    }
}

// newbanklevel is set before startGame, so the game starts with a bank of 100, which one lost bet
// of 100 empties.
TEST_F(GameStartEnd, BankOfZeroEndsTheGameOnce) {
    t->newbanklevel = 100;
    startGame();
    placeBet("100", {hearts(10), spades(10), hearts(8), clubs(9)});
    playUntilDealingWaits();
    // Standing lets the round finish with the whole bank lost.
    press(*t->bStay);
    playUntilIdle();
    expectGameOver(*t);
    // The bank label reads 0; the bank field keeps the last bank until New Game.
    EXPECT_EQ(100, t->pTargetMoney);
    auto* scores = application.findOpen<Highscoreswin>();
    ASSERT_NE(nullptr, scores);
    scores->Close();

    // The game was already ended and recorded when the bank reached 0, so this New Game records
    // nothing and opens no score window; the new bank is newbanklevel again.
    startGame();
    EXPECT_EQ(nullptr, application.findOpen<Highscoreswin>());
    EXPECT_EQ("Bank: $100.00", t->moneyamount->text());
}

// Whatever the round was doing, the ended game leaves an empty, quiet table:
// no card is dealt onto it, the bank label is not counted back up, the
// window is back at its height and Surrender is off.
TEST_F(GameStartEnd, EndingAGameInTheMiddleOfARoundStopsTheRound) {
    // during drives the round into the state the row names, byNewGame ends the game with New Game
    // instead of Walk Away, and bank is the bank label expected afterwards.
    struct Row {
        const char* name;
        void (*during)(RoundFixture&);
        bool byNewGame;
        const char* bank;
    };
    const Row rows[] = {
        {"walk away during the opening deal",
         [](RoundFixture& f) {
             f.placeBet("100", {hearts(10), spades(10), hearts(6)});
             // One dealing period and one sliding period in, the opening deal is still running
             // when Walk Away is pushed.
             f.clock.advance(timing::DealingPeriod + timing::SlidingPeriod);
         },
         false, "Bank: $0.00"},
        {"walk away while the bank counts",
         [](RoundFixture& f) {
             // These are the first test's cards, whose round ends with the bank counted up, so the
             // table stops while the label is counting.
             f.placeBet("100", {hearts(1), spades(10), hearts(13), clubs(7)});
             f.playUntilDealingWaits();
         },
         false, "Bank: $0.00"},
        {"walk away in the player's turn",
         [](RoundFixture& f) {
             f.placeBet("100", {hearts(10), spades(10), hearts(6)});
             f.playUntilDealingWaits();
         },
         false, "Bank: $0.00"},
        {"walk away with the insurance offer open",
         [](RoundFixture& f) {
             f.placeBet("100", {hearts(10), spades(1), hearts(6)});
             f.playUntilDealingWaits();
         },
         false, "Bank: $0.00"},
        {"walk away while the table grows for a split",
         [](RoundFixture& f) {
             f.placeBet("100", {hearts(8), spades(10), diamonds(8)});
             f.playUntilDealingWaits();
             f.t->bSplit->push();
             // Three stretch periods leave the window part way through growing for the split,
             // which the ended game must undo.
             f.clock.advance(3 * timing::StretchPeriod);
         },
         false, "Bank: $0.00"},
        {"new game while the dealer draws",
         [](RoundFixture& f) {
             f.placeBet("100", {hearts(10), spades(10), hearts(6), clubs(2)});
             f.playUntilDealingWaits();
             f.t->bStay->push();
             // One dealing period after Stand, the dealer is still drawing when New Game starts.
             f.clock.advance(timing::DealingPeriod);
         },
         true, "Bank: $1000.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startGame();
        row.during(*this);
        // New Game gives a fresh bank of 1000, where a walk-away leaves the label at $0.00.
        if (row.byNewGame) startGame("Bea");
        else t->bWalkAway->push();
        // Any cards still queued are dropped and four clubs queued instead: if a timer of the
        // stopped round still dealt, these clubs would show up in the transcript below.
        platform.randoms.clear();
        platform.queueCards({clubs(3), clubs(4), clubs(5), clubs(6)});

        playUntilIdle();
        // Only the transcript before the bank line is compared, and each of the three card rows
        // must be empty.
        EXPECT_EQ("dealer:\nplayer:\nsplit:", transcript().substr(0, transcript().find("\nBank")));
        EXPECT_EQ(row.bank, t->moneyamount->text());
        EXPECT_TRUE(std::all_of(t->PlayerCard.begin(), t->PlayerCard.end(), [](int card) { return card == 0; }));
        EXPECT_TRUE(std::all_of(t->ComputerCard.begin(), t->ComputerCard.end(), [](int card) { return card == 0; }));
        EXPECT_EQ(nullptr, application.findOpen<WInsuranceWindow>());
        // The window is back at its resting height, also when the split had started to grow it.
        EXPECT_EQ(geometry::RestHeight, t->height());
        EXPECT_FALSE(t->bSurrender->enabled());
        EXPECT_EQ(SurrenderRefused, t->bSurrender->helpTag());
        EXPECT_EQ("", t->checkInvariants());
        // Closed only when a walk-away opened it, so the next row starts without a score window.
        if (auto* scores = application.findOpen<Highscoreswin>()) scores->Close();
        // Drops any clubs still queued, so they cannot reach the next row's deal.
        platform.randoms.clear();
    }
}

}  // namespace
}  // namespace tavrell::test
