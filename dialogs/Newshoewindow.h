// The new-shoe notice: tells the player that the shoe has just been refilled
// and with how many decks. It only informs; its callers refill the shoe and
// go on without waiting for it.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

#include <string>

namespace tavrell {

class Mainwin;

class Newshoewindow final : public tk::Window {
public:
    explicit Newshoewindow(Mainwin& table);

    void Layout();
    void CreateControls();
    void _CreateControls0();

    void PushButton1_Action();
    void Event_Open() override;

    tk::PushButton* PushButton1 = nullptr;
    tk::StaticText* StaticText1 = nullptr;
    tk::Canvas* Canvas1 = nullptr;
    tk::Canvas* Canvas2 = nullptr;
    tk::StaticText* thetext = nullptr;

private:
    Mainwin& table_;
};

// The notice's sentence for a shoe of that many decks.
std::string refilledShoeSentence(int decks);

// The open notice, or a new one over `table`, created and opened.
Newshoewindow& newshoewindow(Mainwin& table);

}  // namespace tavrell
