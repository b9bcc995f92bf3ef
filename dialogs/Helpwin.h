// The help window: how to play and a glossary, as read-only text with its two
// headings in bold. It changes nothing in the game.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

namespace tavrell {

class Helpwin final : public tk::Window {
public:
    Helpwin();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    void PushButton1_Action();
    void EditField1_Open();
    void AddMenuHandlers();
    bool _fileclose_Action();

    tk::PushButton* PushButton1 = nullptr;
    tk::Canvas* Canvas1 = nullptr;
    tk::Canvas* Canvas3 = nullptr;
    tk::TextArea* EditField1 = nullptr;
    tk::Canvas* Canvas4 = nullptr;
    tk::Canvas* Canvas5 = nullptr;
};

// The open help window, or a new one, created and opened.
Helpwin& helpwin();

}  // namespace tavrell
