// The table window's high-score methods: the ranked insert of the game just
// finished, the repair of rows without a start amount, and the listing in the
// high-score window.
#include "settings/HighScoreTable.h"
#include "settings/Highscoreswin.h"
#include "table/Mainwin.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"

namespace tavrell {

void Mainwin::checkthe1000s() {
    auto table = HighScoreTable::of(*this);
    repairStartAmounts(table);
}

void Mainwin::sortthehighscore() {
    const tk::Date today = app().platform().today();
    pNewHighScore = -1;
    checkthe1000s();
    auto table = HighScoreTable::of(*this);
    const HighScoreEntry entry{
        currentmoneyreached,     tk::Str(moneystartedon), playername->text(),
        sqlDate(today),          playerwin->text(),       Compwin->text(),
    };
    pNewHighScore = insertRanked(table, gainRatio(currentmoneyreached, moneystartedon), entry);
}

// The list is rebuilt from the table every time; each list row is tagged with
// its table index, which is what the high-score window marks by.
void Mainwin::showhighscoreswin() {
    checkthe1000s();
    auto& window = highscoreswin(*this);
    window.Show();
    auto& list = *window.highlistbox;
    list.deleteAllRows();
    const auto table = HighScoreTable::of(*this);
    const tk::Date now = app().platform().today();
    for (int row = 0; row < HighScoreRowCount; ++row) {
        if (table.used(row)) list.addRow(highScoreListCells(table, row, now), row);
    }
    window.SortLisbox();
    window.refreshlistbox();
}

}  // namespace tavrell
