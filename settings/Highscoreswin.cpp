// The high-score window's layout, its list's painting and sorting, and its
// two buttons.
#include "settings/Highscoreswin.h"

#include "settings/HighScoreTable.h"
#include "shell/Resources.h"
#include "table/Mainwin.h"
#include "toolkit/Application.h"
#include "toolkit/WindowBuilding.h"

#include <cstddef>
#include <memory>

namespace tavrell {

namespace {

constexpr tk::Color evenRowTint{240, 245, 255};
constexpr tk::Color newEntryMark{150, 150, 255};

// The heading and five rows take 96 of the list's 100 pixels, the rest is
// its border: every game the table keeps is seen whole.
constexpr int listRowHeight = 16;

// The seven columns that are seen; the eighth only carries the date key.
constexpr int shownColumns = HighScoreListColumns - 1;

// The settings keep the direction as a number: 1 (the default) puts the
// largest value first, any other non-zero value the smallest.
tk::ListBox::Direction directionFromSetting(int direction) {
    return direction > 0 ? tk::ListBox::Direction::Descending : tk::ListBox::Direction::Ascending;
}

int settingFromDirection(tk::ListBox::Direction direction) {
    return direction == tk::ListBox::Direction::Descending ? 1 : -1;
}

}  // namespace

Highscoreswin::Highscoreswin(Mainwin& table) : table_(table) {
    Layout();
    CreateControls();
}

void Highscoreswin::Layout() {
    tk::setForm(*this, {.title = "High Scores", .frame = Frame::Sheet, .width = 550, .height = 190});
    setCloseButton(true);
    setMinimizeButton(false);
}

void Highscoreswin::CreateControls() { _CreateControls0(); }

void Highscoreswin::_CreateControls0() {
    highlistbox = &tk::addAt<tk::ListBox>(*this, "highlistbox", {0, 26, 550, 100});
    highlistbox->setColumnCount(HighScoreListColumns);
    highlistbox->setHasHeading(true);
    highlistbox->setHasScrollBars(false);
    highlistbox->setRowHeight(listRowHeight);
    highlistbox->setColumnWidths(HighScoreLayoutWidths);
    highlistbox->setColumnHidden(HighScoreDateKeyColumn, true);
    highlistbox->onCellBackgroundPaint = [this](int row) { return highlistbox_CellBackgroundPaint(row); };
    highlistbox->onCompareRows = [this](int row1, int row2, int column, int& result) {
        return highlistbox_CompareRows(row1, row2, column, result);
    };

    PushButton1 =
        &tk::addPushButton(*this, "PushButton1", {315, 158, 69, 20}, "Close", [this] { PushButton1_Action(); });
    PushButton1->setDefault(true);

    StaticText1 = &tk::addLabel(*this, "StaticText1", {8, 6, 542, 20}, "High Scores", tk::styles::BoldCentred);

    Canvas1 = &tk::addCanvas(*this, "Canvas1", {20, 138, 66, 44}, ClubsSideways());
    Canvas2 = &tk::addCanvas(*this, "Canvas2", {464, 138, 66, 44}, HeartsSideways());

    tMoneyreached = &tk::addLabel(*this, "tMoneyreached", {98, 132, 354, 20}, "", tk::styles::BoldCentred);
    tMoneyreached->setOverflow(tk::StaticText::Overflow::Elide);   // an amount: may be long

    bClearHighScores = &tk::addPushButton(*this, "bClearHighScores", {166, 158, 137, 20}, "Clear Highscores",
                                          [this] { bClearHighScores_Action(); });
}

// Each list row carries its table index as its tag, so the mark stays on the
// game just entered whichever column the list is sorted by.
std::optional<tk::Color> Highscoreswin::highlistbox_CellBackgroundPaint(int row) {
    const int newEntry = table_.pNewHighScore;
    if (newEntry != -1 && row >= 0 && row < highlistbox->rowCount() && highlistbox->rowTag(row) == newEntry) {
        return newEntryMark;
    }
    if (row % 2 == 0) return evenRowTint;
    return std::nullopt;
}

// Dates compare through the hidden column, which the listing filled with each
// date's seconds using one "now" for all rows, so a sort is always consistent.
// Increases compare as the table holds them, since their texts are rounded.
bool Highscoreswin::highlistbox_CompareRows(int row1, int row2, int column, int& result) {
    if (column == 0) return false;
    if (column == HighScoreIncreaseColumn) {
        const auto table = HighScoreTable::of(table_);
        result = compareNumbers(table.increase(highlistbox->rowTag(row1)), table.increase(highlistbox->rowTag(row2)));
        return true;
    }
    const int keyColumn = column == HighScoreDateColumn ? HighScoreDateKeyColumn : column;
    result = compareByValue(highlistbox->cell(row1, keyColumn), highlistbox->cell(row2, keyColumn));
    return true;
}

void Highscoreswin::PushButton1_Action() {
    table_.pNewHighScore = -1;
    Close();
}

// The mark is left as it is: it names a row that is now empty, and the next
// game to enter sets it anew.
void Highscoreswin::bClearHighScores_Action() {
    auto table = HighScoreTable::of(table_);
    clearTable(table);
    highlistbox->deleteAllRows();
    SortLisbox();
    refreshlistbox();
}

void Highscoreswin::Event_Open() {
    const std::string& saved = table_.pHighScoreColumnWidths;
    if (saved.empty()) return;
    highlistbox->setColumnWidths(mergeColumnWidths(highlistbox->columnWidths(), saved, shownColumns));
}

// With no sorted column there is no direction worth keeping; 0 says "no sort".
void Highscoreswin::Event_Close() {
    table_.pHighScoreColumnWidths = highlistbox->columnWidths();
    table_.pHighScoresSortedColumn = highlistbox->sortedColumn();
    table_.pHighScoresSortedDirection =
        highlistbox->sortedColumn() < 0 ? 0 : settingFromDirection(highlistbox->sortDirection());
}

void Highscoreswin::refreshlistbox() {
    for (int column = 0; column < shownColumns; ++column) {
        highlistbox->setHeading(column, HighScoreHeadings[static_cast<std::size_t>(column)]);
        highlistbox->setColumnAlignment(column, tk::Alignment::Center);
    }
}

// Sets column and direction outright rather than clicking the heading, which
// would turn the direction round when the column is already the sorted one.
void Highscoreswin::SortLisbox() {
    const int column = table_.pHighScoresSortedColumn;
    const int direction = table_.pHighScoresSortedDirection;
    if (column < 0 || column >= highlistbox->columnCount() || direction == 0) return;
    highlistbox->setSortDirection(directionFromSetting(direction));
    highlistbox->setSortedColumn(column);
    highlistbox->sort();
}

Highscoreswin& highscoreswin(Mainwin& table) { return tk::openWindow<Highscoreswin>(table); }

}  // namespace tavrell
