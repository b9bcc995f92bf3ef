// The about window: a few words about Tavrell and its maker, the running
// version, and two links, one to the maker's web site and one that starts a
// mail to the maker. It changes nothing in the game.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

namespace tavrell {

class Info final : public tk::Window {
public:
    Info();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    void b_Action();
    void StaticText1_MouseExit();
    void StaticText1_MouseEnter();
    void StaticText1_MouseDown();
    void StaticText2_MouseExit();
    void StaticText2_MouseDown();
    void StaticText2_MouseEnter();
    void StaticText3_Open();
    void AddMenuHandlers();
    bool _fileclose_Action();

    tk::TextArea* E = nullptr;
    tk::PushButton* b = nullptr;
    tk::StaticText* StaticText1 = nullptr;
    tk::StaticText* StaticText2 = nullptr;
    tk::Canvas* Canvas1 = nullptr;
    tk::Canvas* Canvas3 = nullptr;
    tk::StaticText* StaticText3 = nullptr;
};

// The open about window, or a new one, created and opened.
Info& info();

}  // namespace tavrell
