// The new-shoe notice's layout and its sentence.
#include "dialogs/Newshoewindow.h"

#include "shell/Resources.h"
#include "table/Mainwin.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "toolkit/WindowBuilding.h"

namespace tavrell {

// Only a count of exactly 1 takes the singular; every other count, 0 included, takes the plural.
// For 1 the sentence is "The shoe has been refilled with 1 shuffled deck of cards."; for 6 it is
// "...with 6 shuffled decks of cards."
std::string refilledShoeSentence(int decks) {
    const std::string noun = decks == 1 ? " shuffled deck of cards." : " shuffled decks of cards.";
    return "The shoe has been refilled with " + tk::Str(decks) + noun;
}

Newshoewindow::Newshoewindow(Mainwin& table) : table_(table) {
    Layout();
    CreateControls();
}

void Newshoewindow::Layout() {
    tk::setForm(*this, {.title = "", .frame = Frame::Sheet, .width = 350, .height = 120});
}

void Newshoewindow::CreateControls() { _CreateControls0(); }

void Newshoewindow::_CreateControls0() {
    // Centred: 141 + 69 / 2 is about 175, half of the 350-wide window.
    PushButton1 = &tk::addPushButton(*this, "PushButton1", {141, 85, 69, 20}, "Okay", [this] { PushButton1_Action(); });
    PushButton1->setDefault(true);

    StaticText1 = &tk::addLabel(*this, "StaticText1", {8, 7, 334, 20}, "New Cards", tk::styles::BoldCentred);

    Canvas1 = &tk::addCanvas(*this, "Canvas1", {21, 27, 44, 66}, Hearts1());
    Canvas2 = &tk::addCanvas(*this, "Canvas2", {285, 27, 44, 66}, Clubs1());

    // Sits between the two cards, from 77 to 273, clear of Canvas1's edge at 65 and Canvas2's at
    // 285. Being multiline, the sentence wraps within its 60-pixel height.
    thetext = &tk::addLabel(*this, "thetext", {77, 39, 196, 60}, "", tk::styles::Centred);
    thetext->setMultiline(true);
}

// Runs once per notice: asking for the notice again while it is open shows
// the same sentence.
void Newshoewindow::Event_Open() { thetext->setText(refilledShoeSentence(table_.numberofdecks)); }

void Newshoewindow::PushButton1_Action() { Close(); }

Newshoewindow& newshoewindow(Mainwin& table) { return tk::openWindow<Newshoewindow>(table); }

}  // namespace tavrell
