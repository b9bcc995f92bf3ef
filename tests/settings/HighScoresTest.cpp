// The high-score table as the table window keeps it and the high-score window
// shows it: entering a game, listing, sorting, the mark, Clear, and what the
// window leaves in the table window's settings when it closes.
#include "settings/Highscoreswin.h"

#include "table/Mainwin.h"
#include "tests/dialogs/DialogFixture.h"
#include "toolkit/Numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrell::test {
namespace {

// The fixture gives a table window through table. setRow writes all six arrays of one row
// directly, with no entry rules, so each test can set up any table it needs.
struct HighScores : DialogFixture {
    void setRow(int row, const std::string& name, double reached, const std::string& started,
                const std::string& date = "2026-01-01", const std::string& won = "1", const std::string& lost = "1") {
        const auto at = static_cast<std::size_t>(row);
        table->playerreached[at] = name;
        table->moneyreached[at] = reached;
        table->playerstarted[at] = started;
        table->playerdate[at] = date;
        table->pNumberOfRoundsWon[at] = won;
        table->pNumberOfRoundsLost[at] = lost;
    }

    // Each call asks highscoreswin for this table's window and takes its list box as it is at that
    // moment.
    tk::ListBox& list() { return *highscoreswin(*table).highlistbox; }

    std::vector<std::string> column(int index) {
        std::vector<std::string> texts;
        // Reads the cells by display row, so what is checked is the list's sorted order, not the
        // table's row order.
        for (int row = 0; row < list().rowCount(); ++row) texts.push_back(list().cell(row, index));
        return texts;
    }

    std::vector<std::optional<tk::Color>> rowColours() {
        std::vector<std::optional<tk::Color>> colours;
        // std::nullopt means the row gets no colour of its own from this call.
        for (int row = 0; row < list().rowCount(); ++row) colours.push_back(list().onCellBackgroundPaint(row));
        return colours;
    }
};

// As the expected colours show, even display rows take tint and odd ones none, and the new entry's
// row takes mark instead of either.
constexpr tk::Color tint{240, 245, 255};
constexpr tk::Color mark{150, 150, 255};

TEST_F(HighScores, AFinishedGameEntersTodayAndIsListedMarked) {
    // 1200 from 1000 is a ratio of 1.2, enough for an empty table, so the game lands in row 0. The
    // name comes from playername, the rounds won from playerwin and the rounds lost from Compwin.
    table->moneystartedon = 1000;
    table->currentmoneyreached = 1200;
    table->playername->setText("Ann");
    table->playerwin->setText("3");
    table->Compwin->setText("2");

    table->sortthehighscore();
    // pNewHighScore records the row just inserted; showhighscoreswin marks that row.
    EXPECT_EQ(0, table->pNewHighScore);
    EXPECT_EQ("2026-12-14", table->playerdate[0]);

    table->showhighscoreswin();
    ASSERT_EQ(1, list().rowCount());
    // Only the first seven cells are compared here; the eighth holds the date key.
    const std::vector<std::string> shown(list().row(0).cells.begin(), list().row(0).cells.begin() + 7);
    EXPECT_EQ((std::vector<std::string>{"Ann", "1000", "1200", "20%", "2026-12-14", "3", "2"}), shown);
    EXPECT_EQ(mark, list().onCellBackgroundPaint(0));
    EXPECT_EQ("Increase", list().headings()[3]);
    EXPECT_EQ(tk::Alignment::Center, list().columnAlignment(6));
    EXPECT_EQ("", list().headings()[7]);   // the date key's column is never headed
    EXPECT_EQ(tk::Alignment::Left, list().columnAlignment(7));
}

TEST_F(HighScores, AGameThatMissesLeavesNoMark) {
    // Banks of 2000 down to 1600, all from 1000, give ratios of 2.0 down to 1.6.
    for (int row = 0; row < 5; ++row) setRow(row, std::string("P").append(tk::Str(row)), 2000 - 100 * row, "1000");
    table->moneystartedon = 1000;
    table->currentmoneyreached = 1600;   // equal to row 4
    // Set beforehand so that the miss can be seen to overwrite it with -1.
    table->pNewHighScore = 2;
    table->sortthehighscore();
    EXPECT_EQ(-1, table->pNewHighScore);
    EXPECT_EQ("P4", table->playerreached[4]);
}

TEST_F(HighScores, ListingRepairsSkipsUnusedRowsAndPutsTheBestFirst) {
    setRow(0, "Ann", 1200, "1000");
    setRow(1, "Old", 1500, "");
    setRow(2, "Ghost", 0, "700");
    setRow(3, "Cy", 2000, "1000");

    // Listing repairs Old's missing start to "1000" and leaves out Ghost, whose bank is 0. Old's
    // ratio of 1.5 then ranks it between Cy's 2.0 and Ann's 1.2.
    table->showhighscoreswin();
    EXPECT_EQ("1000", table->playerstarted[1]);
    EXPECT_EQ((std::vector<std::string>{"Cy", "Old", "Ann"}), column(0));
    EXPECT_EQ((std::vector<std::string>{"100%", "50%", "20%"}), column(3));

    // A second show rebuilds the list instead of adding to it, so there are still three rows.
    table->showhighscoreswin();
    EXPECT_EQ(3, list().rowCount());
}

TEST_F(HighScores, EachColumnSortsByItsRule) {
    // Bea's 2997 over 999 is exactly 3, an increase of 200%; Cal's is 150% and Al's 50%. Starts
    // and won counts must sort as numbers, since as text "1000" would come before "999" and "100"
    // before "9".
    setRow(0, "Bea", 2997, "999", "2026-01-05", "10", "9");
    setRow(1, "Cal", 2500, "1000", "2025-12-31", "9", "10");
    setRow(2, "Al", 3000, "2000", "", "100", "2");   // no date: sorts as today
    struct Case {
        const char* name;
        int column;
        // -1 is rising and 1 is falling; 1 is also the order a newly chosen column starts in.
        int direction;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"name, rising", 0, -1, {"Al", "Bea", "Cal"}},
        {"start, rising", 1, -1, {"999", "1000", "2000"}},
        {"reached, rising", 2, -1, {"2500", "2997", "3000"}},
        {"increase, rising", 3, -1, {"50%", "150%", "200%"}},
        {"increase, by default", 3, 1, {"200%", "150%", "50%"}},
        {"date, rising", 4, -1, {"2025-12-31", "2026-01-05", ""}},
        {"won, rising", 5, -1, {"9", "10", "100"}},
        {"lost, falling", 6, 1, {"10", "9", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sort is read from the table's fields each time the window is shown.
        table->pHighScoresSortedColumn = c.column;
        table->pHighScoresSortedDirection = c.direction;
        table->showhighscoreswin();
        EXPECT_EQ(c.texts, column(c.column));
    }
}

// Both read "33.33333333%", yet one gained a little more: the shown text is
// rounded, the order is not.
TEST_F(HighScores, IncreasesSortByTheirExactValue) {
    // 400000000001 over 300000000000 is a shade above 4 over 3, so in rising order More comes
    // second, although both texts round to the same eight decimals.
    setRow(0, "More", 400000000001, "300000000000");
    setRow(1, "Less", 4, "3");
    table->pHighScoresSortedColumn = 3;
    table->pHighScoresSortedDirection = -1;
    table->showhighscoreswin();
    EXPECT_EQ((std::vector<std::string>{"33.33333333%", "33.33333333%"}), column(3));
    EXPECT_EQ((std::vector<std::string>{"Less", "More"}), column(0));
}

TEST_F(HighScores, NoSortLeavesTableOrder) {
    setRow(0, "Bea", 3000, "1000");
    setRow(1, "Cal", 2000, "1000");
    setRow(2, "Al", 1500, "1000");
    // Direction 0 on the name column, and the columns 8 and -1 outside the seven shown, all mean
    // no sort.
    const int noSort[][2] = {{0, 0}, {8, 1}, {-1, 1}};
    for (const auto& [sortColumn, direction] : noSort) {
        SCOPED_TRACE(sortColumn);
        table->pHighScoresSortedColumn = sortColumn;
        table->pHighScoresSortedDirection = direction;
        table->showhighscoreswin();
        EXPECT_EQ((std::vector<std::string>{"Bea", "Cal", "Al"}), column(0));
    }
}

TEST_F(HighScores, TheMarkFollowsTheNewEntryWhereverTheSortPutsIt) {
    setRow(0, "Eve", 3000, "1000");
    setRow(1, "Dan", 2500, "1000");
    setRow(2, "Cid", 2000, "1000");
    setRow(3, "Bob", 1500, "1000");
    setRow(4, "Zed", 1200, "1000");
    table->moneystartedon = 1000;
    // 2200 gives 2.2, between Dan's 2.5 and Cid's 2.0, so Ann enters at row 2 and Zed drops off
    // the end.
    table->currentmoneyreached = 2200;
    table->playername->setText("Ann");
    table->sortthehighscore();
    ASSERT_EQ(2, table->pNewHighScore);

    table->pHighScoresSortedColumn = 0;
    table->pHighScoresSortedDirection = -1;
    table->showhighscoreswin();
    // Sorted by name Ann comes first, so the mark moves to display row 0 while the tint keeps to
    // even rows.
    EXPECT_EQ((std::vector<std::string>{"Ann", "Bob", "Cid", "Dan", "Eve"}), column(0));
    const std::vector<std::optional<tk::Color>> expected{mark, std::nullopt, tint, std::nullopt, tint};
    EXPECT_EQ(expected, rowColours());
}

TEST_F(HighScores, ClearEmptiesTheTableAndTheList) {
    setRow(0, "Ann", 2000, "1000");
    setRow(1, "Bob", 1500, "1000");
    table->pNewHighScore = 1;
    table->showhighscoreswin();

    // Clear wipes all five rows and empties the open list; pNewHighScore keeps its value.
    highscoreswin(*table).bClearHighScores->push();
    EXPECT_EQ(0, list().rowCount());
    for (std::size_t row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(0, table->moneyreached[row]);
        EXPECT_EQ("", table->playerreached[row] + table->playerstarted[row] + table->playerdate[row] +
                          table->pNumberOfRoundsWon[row] + table->pNumberOfRoundsLost[row]);
    }
    EXPECT_EQ(1, table->pNewHighScore);
    table->showhighscoreswin();
    EXPECT_EQ(0, list().rowCount());
}

TEST_F(HighScores, TheCloseBoxKeepsTheMarkAndStoresWidthsAndSort) {
    setRow(0, "Ann", 2000, "1000");
    setRow(1, "Bob", 1500, "1000");
    table->pNewHighScore = 0;
    table->showhighscoreswin();
    auto& window = highscoreswin(*table);
    // Seven widths, as a drag would report them; the text is stored just as given.
    window.highlistbox->userResizedColumns("100,80,80,80,100,50,50");
    window.highlistbox->headingClicked(2);   // a new column keeps the falling order
    window.highlistbox->headingClicked(2);   // the same column again turns it round

    // userClose is the close box: it leaves pNewHighScore at 0, and writes the widths and the sort
    // back into the table.
    window.userClose();
    EXPECT_EQ(0, table->pNewHighScore);
    EXPECT_EQ("100,80,80,80,100,50,50", table->pHighScoreColumnWidths);
    EXPECT_EQ(2, table->pHighScoresSortedColumn);
    EXPECT_EQ(-1, table->pHighScoresSortedDirection);

    table->showhighscoreswin();
    EXPECT_EQ("100,80,80,80,100,50,50", list().columnWidths());
    // Reopened with column 2 rising, so 1500 comes before 2000.
    EXPECT_EQ((std::vector<std::string>{"1500", "2000"}), column(2));
}

// The table closes the list before it writes its settings; the list leaves
// its widths and sort in that table, and no other table comes to life.
TEST_F(HighScores, ClosingTheTableTakesTheListsWidthsAndSortAlong) {
    setRow(0, "Ann", 2000, "1000");
    table->showhighscoreswin();
    auto& window = highscoreswin(*table);
    // Eight values, the last for the date key's column, kept as given.
    window.highlistbox->userResizedColumns("100,80,80,80,100,50,50,0");
    window.highlistbox->headingClicked(1);

    table->Close();
    EXPECT_TRUE(window.isClosed());
    EXPECT_EQ(nullptr, findOpen<Mainwin>());
    EXPECT_EQ("100,80,80,80,100,50,50,0", table->pHighScoreColumnWidths);
    // One click on a new column sorts it falling, so only the column number is checked here.
    EXPECT_EQ(1, table->pHighScoresSortedColumn);
}

TEST_F(HighScores, TheCloseButtonClearsTheMark) {
    setRow(0, "Ann", 2000, "1000");
    table->pNewHighScore = 0;
    table->showhighscoreswin();
    auto& window = highscoreswin(*table);
    // PushButton1 closes the window like the close box and also sets pNewHighScore to -1. With no
    // click or drag, the stored sort is increase falling and the widths are the seven defaults.
    window.PushButton1->push();
    EXPECT_TRUE(window.isClosed());
    EXPECT_EQ(-1, table->pNewHighScore);
    EXPECT_EQ(3, table->pHighScoresSortedColumn);
    EXPECT_EQ(1, table->pHighScoresSortedDirection);
    EXPECT_EQ("90,86,86,86,92,55,55", table->pHighScoreColumnWidths);
}

// A narrowed column leaves room over at the right; the date key must not
// take it, however the widths came about.
TEST_F(HighScores, TheDateKeyColumnStaysHiddenWhateverTheWidths) {
    setRow(0, "Ann", 2000, "1000");
    table->showhighscoreswin();
    auto& window = highscoreswin(*table);
    window.highlistbox->userResizedColumns("60,86,86,86,92,55,55,0");
    // Narrowing column 0 from 90 to 60 frees 30 pixels, yet the eighth column's width in the
    // layout stays 0.
    EXPECT_EQ(0, window.highlistbox->columnLayout()[7]);
    window.highlistbox->userResizedColumns("90,86,86,86,92,55,55,40");   // dragged open
    EXPECT_EQ(0, window.highlistbox->columnLayout()[7]);

    window.highlistbox->userResizedColumns("60,86,86,86,92,55,55,0");
    window.userClose();
    table->showhighscoreswin();
    // The narrowed layout comes back from pHighScoreColumnWidths at the next show.
    EXPECT_EQ((std::vector<int>{60, 86, 86, 86, 92, 55, 55, 0}), list().columnLayout());

    list().setColumnWidths("");   // no widths at all: the seven share the list
    // With no widths the seven shown columns get 78 each, and the key column stays at 0.
    EXPECT_EQ((std::vector<int>{78, 78, 78, 78, 78, 78, 78, 0}), list().columnLayout());
}

TEST_F(HighScores, SavedWidthsApplyOnlyWhereTheyArePositiveWholeNumbers) {
    struct Case {
        const char* saved;
        const char* applied;
    };
    // Each position is judged on its own. A value that is not a positive whole number falls back
    // to that column's default from 90,86,86,86,92,55,55. Values that are missing keep their
    // defaults, and values past the seventh are not reported.
    const Case cases[] = {
        {"", "90,86,86,86,92,55,55"},
        {"100,80,80,80,100,50,50", "100,80,80,80,100,50,50"},
        {"-90,70,86,86,92,55,55", "90,70,86,86,92,55,55"},
        {"50%,70,86,86,92,55,55", "90,70,86,86,92,55,55"},
        {"*,70,0,86,92,55,55", "90,70,86,86,92,55,55"},
        {"120,70", "120,70,86,86,92,55,55"},
        {"1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7"},
        {"garbage", "90,86,86,86,92,55,55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        table->pHighScoreColumnWidths = c.saved;
        // Each case reads the saved text through the window, then closes it so that the next case
        // reads afresh.
        auto& window = highscoreswin(*table);
        EXPECT_EQ(c.applied, window.highlistbox->columnWidths());
        window.Close();
    }
}

}  // namespace
}  // namespace tavrell::test
