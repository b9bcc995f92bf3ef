// The player-name dialog: asks for the player's name at the start of every
// new game. New Game shows it modally over the table window and goes on only
// once it has closed, which it does only with a name that is not empty.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

namespace tavrell {

class Mainwin;

class Choosenewname final : public tk::Window {
public:
    explicit Choosenewname(Mainwin& table);

    void Layout();
    void CreateControls();
    void _CreateControls0();

    void nametext_Open();
    void nametext_LostFocus();
    void PushButton2_Action();
    // A game always starts with a name: the window manager cannot close the
    // dialog, and neither can Escape.
    bool Event_CancelClose() override { return true; }

    tk::TextField* nametext = nullptr;
    tk::PushButton* PushButton2 = nullptr;
    tk::StaticText* playertext = nullptr;
    tk::Separator* Separator1 = nullptr;

private:
    Mainwin& table_;
};

// The open player-name dialog, or a new one over `table`, created and opened.
Choosenewname& choosenewname(Mainwin& table);

}  // namespace tavrell
