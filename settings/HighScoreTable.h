// The rules of the five-row high-score table, apart from any window: the gain
// ratio, the entry rule, the ranked insert, the repair of rows without a start
// amount, and the texts and sort keys of the high-score list.
//
// The table itself is six parallel arrays of the table window (one index of
// all six is one row, row 0 the best); HighScoreTable is a view onto them, so
// the same rules run on the window's arrays and on a test's own.
#pragma once

#include "toolkit/Platform.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tavrell {

inline constexpr int HighScoreRowCount = 5;

// The game that has just ended, as it goes into a row.
struct HighScoreEntry {
    double reached = 0;     // the highest bank of the game
    std::string started;    // the bank it started with, as text
    std::string name;
    std::string date;       // SQL date text
    std::string won;
    std::string lost;
};

struct HighScoreTable {
    std::array<double, HighScoreRowCount>& moneyreached;
    std::array<std::string, HighScoreRowCount>& playerreached;
    std::array<std::string, HighScoreRowCount>& playerstarted;
    std::array<std::string, HighScoreRowCount>& playerdate;
    std::array<std::string, HighScoreRowCount>& pNumberOfRoundsWon;
    std::array<std::string, HighScoreRowCount>& pNumberOfRoundsLost;

    // Anything that holds the six arrays under these names: the table window,
    // or a test's stand-in.
    template <class Holder>
    static HighScoreTable of(Holder& holder) {
        return {holder.moneyreached,  holder.playerreached,      holder.playerstarted,
                holder.playerdate,    holder.pNumberOfRoundsWon, holder.pNumberOfRoundsLost};
    }

    // Listed, and repaired when its start is missing: a highest bank above 0.
    bool used(int row) const;
    // Free for ranking: no start text.
    bool vacant(int row) const;
    double gainRatio(int row) const;
    double increase(int row) const;
};

// Highest bank over starting bank. A start of 0 or less has no finite ratio;
// such a row ranks as 0, below every real game, and such a game enters nowhere.
double gainRatio(double reached, double started);

// Whether a game with this ratio beats row 4 (or finds it vacant): the test the
// end of a game makes before the ranked insert. Every comparison is strict.
bool entersTable(const HighScoreTable& table, double ratio);

// Rows carried over from older versions have a highest bank but no start
// amount; those games all started with 1000.
void repairStartAmounts(HighScoreTable& table);

// Puts the game in at its rank, below any row with the same ratio, moving the
// rows beneath down one and dropping the old row 4. Returns the row it filled,
// or -1 when row 4 is used and not beaten (the table is then unchanged).
// The caller repairs start amounts first.
int insertRanked(HighScoreTable& table, double ratio, const HighScoreEntry& entry);

void clearTable(HighScoreTable& table);

// "YYYY-MM-DD".
std::string sqlDate(const tk::Date& date);

// The list's columns: seven shown, and an eighth, hidden, holding the date of
// column 4 as seconds for the date sort.
inline constexpr int HighScoreListColumns = 8;
inline constexpr int HighScoreIncreaseColumn = 3;
inline constexpr int HighScoreDateColumn = 4;
inline constexpr int HighScoreDateKeyColumn = 7;
inline constexpr std::array<const char*, 7> HighScoreHeadings{"Name", "Start", "Reached", "Increase",
                                                              "Date", "Won",   "Lost"};
inline constexpr const char* HighScoreLayoutWidths = "90,86,86,86,92,55,55";

// The increase shown for a row: "50%" for a game that went from 1000 to 1500.
// Ten significant digits are shown, so whole and two-decimal increases read
// exactly; rows sort by the increase itself, not by this text.
std::string increaseText(double increase);

// The date key of column 7: seconds from an SQL date text, or from `now` when
// the text is no valid date. All keys of one listing share the same `now`.
long long dateSortKey(std::string_view text, const tk::Date& now);

// The eight cells of the list row for a used table row.
std::vector<std::string> highScoreListCells(const HighScoreTable& table, int row, const tk::Date& now);

// 1 when the first is larger, -1 when smaller, 0 when equal.
int compareNumbers(double a, double b);
// Orders two cells by the number each begins with ("150%" reads 150).
int compareByValue(std::string_view a, std::string_view b);

// The widths to give the list: each of the first `columns` saved widths where
// it is a positive whole number, the layout's width elsewhere. Saved widths
// beyond `columns` are ignored.
std::string mergeColumnWidths(std::string_view layout, std::string_view saved, int columns);

}  // namespace tavrell
