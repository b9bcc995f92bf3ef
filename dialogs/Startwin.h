// The welcome window: greets the player at start with a donation reminder,
// a button to the donation page and a box that keeps the reminder away for
// the running version.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

namespace tavrell {

class Mainwin;

class Startwin final : public tk::Window {
public:
    explicit Startwin(Mainwin& table);

    void Layout();
    void CreateControls();
    void _CreateControls0();

    void b3_Action();
    void b_Action();
    // Runs however the window closes: either button or the close box.
    void Event_Close() override;

    tk::Canvas* Canvas2 = nullptr;
    tk::StaticText* s = nullptr;
    tk::CheckBox* cDoNotShowReminder = nullptr;
    tk::Separator* Separator1 = nullptr;
    tk::Separator* Separator2 = nullptr;
    tk::PushButton* b3 = nullptr;
    tk::PushButton* b = nullptr;

private:
    Mainwin& table_;
};

// The open welcome window, or a new one for `table`, created and opened.
Startwin& startwin(Mainwin& table);

}  // namespace tavrell
