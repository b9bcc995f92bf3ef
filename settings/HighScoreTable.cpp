// The high-score table's rules: ranking, repair, list texts and sort keys.
#include "settings/HighScoreTable.h"

#include "toolkit/Calendar.h"
#include "toolkit/Numbers.h"
#include "toolkit/Text.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace tavrell {

namespace {

// Turns a row index into an array index with no range check. Every caller passes 0 to
// HighScoreRowCount - 1.
std::size_t at(int row) { return static_cast<std::size_t>(row); }

// Copies all six columns, so a row moved by insertRanked keeps its name, amounts, date and counts
// together.
void copyRow(HighScoreTable& table, int from, int to) {
    table.moneyreached[at(to)] = table.moneyreached[at(from)];
    table.playerreached[at(to)] = table.playerreached[at(from)];
    table.playerstarted[at(to)] = table.playerstarted[at(from)];
    table.playerdate[at(to)] = table.playerdate[at(from)];
    table.pNumberOfRoundsWon[at(to)] = table.pNumberOfRoundsWon[at(from)];
    table.pNumberOfRoundsLost[at(to)] = table.pNumberOfRoundsLost[at(from)];
}

// Digits only: a width of "50%", "*", "-5" or " 50" is not one we can honour.
bool isWholeNumber(std::string_view text) {
    // More than five characters is refused before any digit is read.
    if (text.empty() || text.size() > 5) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
long long daysFromCivil(int year, int month, int day) {
    const long long y = month <= 2 ? year - 1 : year;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m. For January, m = 10
    // gives 306.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The day's first second: the day count times 86400.
long long secondsOf(const tk::Date& date) { return daysFromCivil(date.year, date.month, date.day) * 86400; }

// Returns -1 as soon as a character is not a digit. The caller has already checked the length, so
// the indices stay within the text.
int digitsAt(std::string_view text, std::size_t start, std::size_t count) {
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Reads "YYYY-MM-DD" exactly; anything else, or a day that does not exist, is
// no date.
bool readSqlDate(std::string_view text, tk::Date& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    // A year of 0, or -1 from a non-digit, fails the first test. The month and day go to
    // tk::isCalendarDay.
    if (year < 1 || !tk::isCalendarDay(year, month, day)) return false;
    date = tk::Date{year, month, day};
    return true;
}

// Ten significant digits drop the noise the division leaves in the last bits
// (1000 to 2200 gives 120.00000000000003) and keep every digit a real
// increase of money has.
double toTenSignificantDigits(double value) {
    // Infinities, NaN and zero come back unchanged.
    if (!std::isfinite(value) || value == 0) return value;
    char text[32];
    // Scientific format with nine digits after the point holds ten significant digits:
    // 120.00000000000003 is written "1.200000000e+02" and read back as 120.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 9);
    double rounded = value;
    // If the text cannot be read back, rounded keeps the unrounded value.
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

}  // namespace

// Used and vacant are independent tests: a row with a bank but no start text is both until
// repaired.
bool HighScoreTable::used(int row) const { return moneyreached[at(row)] > 0; }

bool HighScoreTable::vacant(int row) const { return playerstarted[at(row)].empty(); }

double HighScoreTable::gainRatio(int row) const {
    // The start text is read as a number, and a start of 0 or less gives a ratio of 0.
    return tavrell::gainRatio(moneyreached[at(row)], tk::Val(playerstarted[at(row)]));
}

// 1000 to 1500 gives a ratio of 1.5 and an increase of 50.
double HighScoreTable::increase(int row) const { return gainRatio(row) * 100.0 - 100.0; }

double gainRatio(double reached, double started) { return started > 0 ? reached / started : 0.0; }

bool entersTable(const HighScoreTable& table, double ratio) {
    constexpr int last = HighScoreRowCount - 1;
    // A vacant last row takes any ratio above 1.
    return ratio > 1.0 && (table.gainRatio(last) < ratio || table.vacant(last));
}

void repairStartAmounts(HighScoreTable& table) {
    for (int row = 0; row < HighScoreRowCount; ++row) {
        // Only used rows are repaired, so an empty row stays vacant.
        if (table.used(row) && table.vacant(row)) table.playerstarted[at(row)] = "1000";
    }
}

int insertRanked(HighScoreTable& table, double ratio, const HighScoreEntry& entry) {
    constexpr int last = HighScoreRowCount - 1;
    // Returns before any row is touched, so a refused game leaves the table as it was.
    if (!(table.gainRatio(last) < ratio) && !table.vacant(last)) return -1;
    int row = 0;
    while (row < last && !(table.vacant(row) || table.gainRatio(row) < ratio)) ++row;
    // Copies from the bottom up so each row is moved before it is overwritten. The old last row is
    // lost.
    for (int below = last; below > row; --below) copyRow(table, below - 1, below);
    table.moneyreached[at(row)] = entry.reached;
    table.playerstarted[at(row)] = entry.started;
    table.playerreached[at(row)] = entry.name;
    table.playerdate[at(row)] = entry.date;
    table.pNumberOfRoundsWon[at(row)] = entry.won;
    table.pNumberOfRoundsLost[at(row)] = entry.lost;
    return row;
}

void clearTable(HighScoreTable& table) {
    for (int row = 0; row < HighScoreRowCount; ++row) {
        // A bank of 0 makes the row unused, and an empty start makes it vacant.
        table.moneyreached[at(row)] = 0;
        table.playerreached[at(row)].clear();
        table.playerstarted[at(row)].clear();
        table.playerdate[at(row)].clear();
        table.pNumberOfRoundsWon[at(row)].clear();
        table.pNumberOfRoundsLost[at(row)].clear();
    }
}

std::string sqlDate(const tk::Date& date) {
    return tk::ZeroPadded(date.year, 4) + "-" + tk::ZeroPadded(date.month, 2) + "-" + tk::ZeroPadded(date.day, 2);
}

std::string increaseText(double increase) { return tk::Str(toTenSignificantDigits(increase)) + "%"; }

long long dateSortKey(std::string_view text, const tk::Date& now) {
    tk::Date date = now;
    // readSqlDate leaves date untouched when the text is no date, so `now` stands.
    readSqlDate(text, date);
    return secondsOf(date);
}

std::vector<std::string> highScoreListCells(const HighScoreTable& table, int row, const tk::Date& now) {
    // Column 4 shows the date text as stored, while column 7 holds its key.
    const std::string& date = table.playerdate[at(row)];
    return {
        table.playerreached[at(row)],
        table.playerstarted[at(row)],
        tk::Str(table.moneyreached[at(row)]),
        increaseText(table.increase(row)),
        date,
        table.pNumberOfRoundsWon[at(row)],
        table.pNumberOfRoundsLost[at(row)],
        tk::Str(dateSortKey(date, now)),
    };
}

int compareNumbers(double a, double b) {
    // When either value is NaN, both tests fail and the result is 0.
    if (b < a) return 1;
    if (a < b) return -1;
    return 0;
}

int compareByValue(std::string_view a, std::string_view b) { return compareNumbers(tk::Val(a), tk::Val(b)); }

std::string mergeColumnWidths(std::string_view layout, std::string_view saved, int columns) {
    const auto layoutWidths = tk::splitAtCommas(layout);
    const auto savedWidths = tk::splitAtCommas(saved);
    std::string merged;
    for (std::size_t column = 0; column < at(columns); ++column) {
        // A column the layout does not list gets an empty width unless a saved width replaces it.
        std::string_view width = column < layoutWidths.size() ? layoutWidths[column] : std::string_view();
        // Layout "90,86" with saved "120,0" gives "120,86", because the saved 0 is not positive.
        if (column < savedWidths.size() && isWholeNumber(savedWidths[column]) && tk::Val(savedWidths[column]) > 0) {
            width = savedWidths[column];
        }
        if (column > 0) merged += ",";
        merged += width;
    }
    return merged;
}

}  // namespace tavrell
