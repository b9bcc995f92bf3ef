// The high-score window: the five best games as a sortable list, the mark on
// the game just entered, the highest bank of that game, and Close and Clear
// Highscores.
//
// It keeps no state of its own: the rows come from the table window's arrays
// each time they are listed, and the list's column widths, sort column and
// direction go back into the table window's fields when it closes. It is
// handed that table when it is made; the table closes it before it goes.
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Controls.h"
#include "toolkit/Window.h"

#include <optional>

namespace tavrell {

class Mainwin;

class Highscoreswin final : public tk::Window {
public:
    explicit Highscoreswin(Mainwin& table);

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // The colour of a list row: every even display row tinted, the row of the
    // game just entered marked, the others left to the list.
    std::optional<tk::Color> highlistbox_CellBackgroundPaint(int row);
    // Numeric order for every column but the name; false leaves the name to
    // the list's own text comparison.
    bool highlistbox_CompareRows(int row1, int row2, int column, int& result);
    void PushButton1_Action();
    void bClearHighScores_Action();
    void Event_Close() override;
    void Event_Open() override;
    void refreshlistbox();
    void SortLisbox();

    tk::ListBox* highlistbox = nullptr;
    tk::PushButton* PushButton1 = nullptr;
    tk::StaticText* StaticText1 = nullptr;
    tk::Canvas* Canvas1 = nullptr;
    tk::Canvas* Canvas2 = nullptr;
    tk::StaticText* tMoneyreached = nullptr;
    tk::PushButton* bClearHighScores = nullptr;

private:
    Mainwin& table_;
};

// The open high-score window, or a new one over `table`, created and opened.
Highscoreswin& highscoreswin(Mainwin& table);

}  // namespace tavrell
