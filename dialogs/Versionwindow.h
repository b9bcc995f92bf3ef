// The update window: tells the player that a newer version of the game is
// out and offers to open its page in the browser.
//
// The update check opens it when the maker's document names a newer version
// and hands it the page to open; a later newer result while it is still open
// only replaces that page.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

#include <string>

namespace tavrell {

class Versionwindow final : public tk::Window {
public:
    Versionwindow();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // The page Download opens; the update check has already made sure it is
    // a web address (or the home page in its place).
    std::string productURL;

    tk::Canvas* c11 = nullptr;
    tk::StaticText* StaticText1 = nullptr;
    tk::PushButton* PushButton2 = nullptr;
    tk::PushButton* PushButton1 = nullptr;

    void c11_Paint();
    void PushButton2_Action();
    void PushButton1_Action();
};

// The open update window, or a new one, created and shown. An open one is
// returned as it is, not brought to the front.
Versionwindow& versionwindow();

}  // namespace tavrell
