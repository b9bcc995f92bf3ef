// The high-score rules on a table of their own: who enters and where, the
// repair of rows without a start amount, the list's texts and sort keys.
#include "settings/HighScoreTable.h"

#include "toolkit/Numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrell {
namespace {

// The six arrays under the names the table window gives them.
struct Rows {
    // Row i of each of the six arrays belongs together, so an insert or a shift must move all six
    // in step; fillFive divides moneyreached by the number in playerstarted to get the ratios.
    std::array<double, 5> moneyreached{};
    std::array<std::string, 5> playerreached;
    std::array<std::string, 5> playerstarted;
    std::array<std::string, 5> playerdate;
    std::array<std::string, 5> pNumberOfRoundsWon;
    std::array<std::string, 5> pNumberOfRoundsLost;

    // The tests write through the returned table and then read these arrays, so the table refers
    // to this struct's arrays rather than holding copies of them.
    HighScoreTable table() { return HighScoreTable::of(*this); }

    // Sets only the name, bank and start of one row; the date and the round counts stay empty
    // unless a test sets them itself.
    void set(int row, const std::string& name, double reached, const std::string& started) {
        const auto at = static_cast<std::size_t>(row);
        playerreached[at] = name;
        moneyreached[at] = reached;
        playerstarted[at] = started;
    }
    // Ratios 3.0, 2.5, 2.0, 1.5 and 1.2.
    void fillFive() {
        set(0, "A", 3000, "1000");
        set(1, "B", 2500, "1000");
        set(2, "C", 4000, "2000");
        set(3, "D", 1500, "1000");
        set(4, "E", 1200, "1000");
    }
    // Copies the name column so that a whole table's order can be checked in one assertion.
    std::vector<std::string> names() const { return {playerreached.begin(), playerreached.end()}; }
};

// What the end of a game does: the entry rule, then the ranked insert.
int endGame(HighScoreTable table, double reached, double startedOn) {
    // For example, gainRatio(1200, 1000) is 1.2; entersTable decides on that before any repair
    // runs, and -1 means nothing was written.
    const double ratio = gainRatio(reached, startedOn);
    if (!entersTable(table, ratio)) return -1;
    repairStartAmounts(table);
    // The entry always carries the start text "1000", whatever startedOn was; only the ratio
    // passed here decides the rank.
    return insertRanked(table, ratio, HighScoreEntry{reached, "1000", "New", "2026-12-14", "4", "1"});
}

// With fillFive the ratios are 3.0, 2.5, 2.0, 1.5 and 1.2. A bank of 1200 only ties E's 1.2 and
// stays out, while 1201 beats it and replaces E. A bank of 2000 ties C's 2.0 (4000 over 2000), so
// it lands below C at row 3, pushes D down and drops E.
TEST(HighScoreTable, GamesEnterAtTheirRank) {
    struct Case {
        const char* name;
        bool fullTable;
        double reached;
        int row;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"empty table, 20% up", false, 1200, 0, {"New", "", "", "", ""}},
        {"empty table, never above the start", false, 1000, -1, {"", "", "", "", ""}},
        {"equal to row 4", true, 1200, -1, {"A", "B", "C", "D", "E"}},
        {"just above row 4", true, 1201, 4, {"A", "B", "C", "D", "New"}},
        {"equal to row 2, above row 3", true, 2000, 3, {"A", "B", "C", "New", "D"}},
        {"above row 0", true, 3500, 0, {"New", "A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        // An empty table is Rows' default: banks of zero and empty texts.
        if (c.fullTable) rows.fillFive();
        // Every case starts on 1000, so the bank reached over 1000 is the ratio.
        EXPECT_EQ(c.row, endGame(rows.table(), c.reached, 1000));
        EXPECT_EQ(c.names, rows.names());
    }
}

TEST(HighScoreTable, InsertFillsEveryColumnAndShiftsWholeRows) {
    Rows rows;
    rows.fillFive();
    // Row 2 gets a date and round counts of its own, so the shift shows in columns that fillFive
    // leaves empty.
    rows.playerdate[2] = "2025-01-01";
    rows.pNumberOfRoundsWon[2] = "9";
    rows.pNumberOfRoundsLost[2] = "8";
    auto table = rows.table();
    // 2200 over 1000 is 2.2, below B's 2.5 and above C's 2.0, which puts it at row 2.
    ASSERT_EQ(2, insertRanked(table, 2.2, HighScoreEntry{2200, "1000", "New", "2026-12-14", "4", "1"}));

    EXPECT_EQ(2200, rows.moneyreached[2]);
    EXPECT_EQ("1000", rows.playerstarted[2]);
    EXPECT_EQ("2026-12-14", rows.playerdate[2]);
    EXPECT_EQ("4", rows.pNumberOfRoundsWon[2]);
    EXPECT_EQ("1", rows.pNumberOfRoundsLost[2]);
    // The old row 2 moved down with all six of its texts.
    EXPECT_EQ(4000, rows.moneyreached[3]);
    EXPECT_EQ("2000", rows.playerstarted[3]);
    EXPECT_EQ("2025-01-01", rows.playerdate[3]);
    EXPECT_EQ("9", rows.pNumberOfRoundsWon[3]);
    EXPECT_EQ("8", rows.pNumberOfRoundsLost[3]);
}

TEST(HighScoreTable, RepairGivesUsedRowsWithoutAStartTheOldDefault) {
    Rows rows;
    rows.set(0, "Old", 1500, "");
    rows.set(1, "Kept", 900, "500");
    rows.set(2, "Filled but unused", 0, "700");
    rows.set(3, "Unused", 0, "");
    auto table = rows.table();
    // Row 0 has a bank but no start, so it gets "1000". Row 1 keeps its own start. Rows with a
    // bank of 0 are left as they were, with or without a start.
    repairStartAmounts(table);
    EXPECT_EQ("1000", rows.playerstarted[0]);
    EXPECT_EQ("500", rows.playerstarted[1]);
    EXPECT_EQ("700", rows.playerstarted[2]);
    EXPECT_EQ("", rows.playerstarted[3]);
    EXPECT_FALSE(table.vacant(2));   // a start without a bank still holds its place
}

// The end of a game sees row 4 as vacant, but the insert repairs it first and
// then finds it unbeaten.
TEST(HighScoreTable, RowFourWithoutAStartIsRepairedBeforeTheInsert) {
    Rows rows;
    rows.fillFive();
    rows.playerstarted[4] = "";
    EXPECT_EQ(-1, endGame(rows.table(), 1200, 1000));
    // The repair stays in place even though the insert, finding 1200 over 1000 only equal to row
    // 4, wrote no row.
    EXPECT_EQ("1000", rows.playerstarted[4]);
    EXPECT_EQ("E", rows.playerreached[4]);
}

TEST(HighScoreTable, AStartOfZeroOrLessRanksAsNoGain) {
    for (const char* started : {"0", "-5", "abc"}) {
        SCOPED_TRACE(started);
        Rows rows;
        rows.set(0, "Odd", 1500, started);
        // A start that is not above zero, including one that reads as no number, gives a ratio of
        // 0. The increase shows as -100%, which fits an increase of the ratio less one, as a
        // percentage.
        EXPECT_EQ(0, rows.table().gainRatio(0));
        EXPECT_EQ("-100%", increaseText(rows.table().increase(0)));
        // 1100 over 1000 is 1.1, which beats 0, so the new game takes row 0 and Odd moves to row
        // 1.
        EXPECT_EQ(0, endGame(rows.table(), 1100, 1000));   // any real gain beats it
        EXPECT_EQ("Odd", rows.playerreached[1]);
    }
    Rows rows;
    EXPECT_EQ(-1, endGame(rows.table(), 1500, 0));   // a game begun with nothing enters nowhere
}

TEST(HighScoreTable, ListCellsShowTheIncreaseAndTheDateKey) {
    Rows rows;
    rows.set(0, "Ann", 1200, "1000");
    rows.set(1, "Bob", 1500, "1000");
    rows.set(2, "Cy", 2000, "1000");
    rows.playerdate[0] = "2026-12-14";
    rows.pNumberOfRoundsWon[0] = "3";
    rows.pNumberOfRoundsLost[0] = "2";
    // now is passed in rather than read from a clock, so the date key in the eighth cell can be
    // predicted.
    const tk::Date now{2026, 12, 14};
    const auto table = rows.table();

    // Seven shown cells, then the date key as text; 1200 over 1000 reads as 20%.
    const std::vector<std::string> expected{"Ann", "1000", "1200", "20%", "2026-12-14", "3", "2",
                                            tk::Str(dateSortKey("2026-12-14", now))};
    EXPECT_EQ(expected, highScoreListCells(table, 0, now));
    // 1500 and 2000 over 1000 give ratios of 1.5 and 2.0, so the increases read 50% and 100%.
    EXPECT_EQ("50%", highScoreListCells(table, 1, now)[3]);
    EXPECT_EQ("100%", highScoreListCells(table, 2, now)[3]);
}

// The division leaves binary noise (1000 to 2200 is 120.00000000000003 in
// doubles); the list shows what a person would work out.
TEST(HighScoreTable, IncreasesReadAsWorkedOutByHand) {
    struct Case {
        double reached;
        const char* started;
        const char* text;
    };
    // Fractions keep up to eight decimals, so 4 over 3 gives 33.33333333%, and large gains lose no
    // digits: 10000000 over 1000 is 10000 times, an increase of 999900%.
    const Case cases[] = {
        {2200, "1000", "120%"},          {1500, "1000", "50%"},    {1234.56, "1000", "23.456%"},
        {1100.10, "1000", "10.01%"},     {3300, "1000", "230%"},   {4, "3", "33.33333333%"},
        {1000.01, "1000", "0.001%"},     {900, "1000", "-10%"},    {10000000, "1000", "999900%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Rows rows;
        rows.set(0, "Ann", c.reached, c.started);
        EXPECT_EQ(c.text, increaseText(rows.table().increase(0)));
    }
}

TEST(HighScoreTable, DateKeysOrderDaysAndTakeNowForWhatIsNoDate) {
    const tk::Date now{2026, 12, 14};
    // Keys follow the calendar across a leap day, across a year's end and across dates on either
    // side of the Unix epoch.
    EXPECT_LT(dateSortKey("2024-02-29", now), dateSortKey("2024-03-01", now));
    EXPECT_LT(dateSortKey("1999-12-31", now), dateSortKey("2000-01-01", now));
    EXPECT_LT(dateSortKey("1969-07-20", now), dateSortKey("1970-01-01", now));
    EXPECT_EQ(dateSortKey("2026-12-14", now), dateSortKey("", now));
    // A February 29 in a year without one, a thirteenth month, another layout and trailing letters
    // all count as no date, like the empty text.
    for (const char* unreadable : {"2023-02-29", "2026-13-01", "14/12/2026", "2026-1-5xx", "yesterday"}) {
        SCOPED_TRACE(unreadable);
        EXPECT_EQ(dateSortKey("2026-12-14", now), dateSortKey(unreadable, now));
    }
}

TEST(HighScoreTable, SqlDateIsPadded) {
    // The year is padded with zeros to four digits, and the month and day to two each.
    EXPECT_EQ("2026-12-14", sqlDate({2026, 12, 14}));
    EXPECT_EQ("0987-01-02", sqlDate({987, 1, 2}));
}

TEST(HighScoreTable, CellsCompareByTheNumberTheyBeginWith) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"999", "1000", -1}, {"1000", "999", 1}, {"50%", "150%", -1}, {"7", "7", 0}, {"", "0", 0}, {"-100%", "20%", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(c.result, compareByValue(c.a, c.b));
    }
}

}  // namespace
}  // namespace tavrell
