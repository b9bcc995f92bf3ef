// The welcome window's layout, its donation button and its reminder box.
#include "dialogs/Startwin.h"

#include "shell/Addresses.h"
#include "shell/Resources.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "toolkit/WindowBuilding.h"

namespace tavrell {

namespace {

constexpr const char* welcomeText =
    "Tavrell is a donationware application. Please consider donating to help towards its development costs "
    "and to ensure future support.\n"
    "\n"
    "Thank you to everyone who has donated in the past.";

}  // namespace

Startwin::Startwin(Mainwin& table) : table_(table) {
    Layout();
    CreateControls();
}

void Startwin::Layout() {
    tk::setForm(*this, {.title = "Welcome to Tavrell", .frame = Frame::Document, .width = 509, .height = 200});
}

void Startwin::CreateControls() { _CreateControls0(); }

void Startwin::_CreateControls0() {
    Canvas2 = &tk::addCanvas(*this, "Canvas2", {20, 15, 128, 128}, CardsIcon());

    s = &tk::addLabel(*this, "s", {160, 15, 352, 119}, welcomeText, {.size = 12});
    s->setMultiline(true);

    cDoNotShowReminder = &tk::addAt<tk::CheckBox>(*this, "cDoNotShowReminder", {160, 114, 329, 20});
    cDoNotShowReminder->setCaption("Do not show reminder again for this version");

    Separator1 = &tk::addAt<tk::Separator>(*this, "Separator1", {160, 101, 329, 1});
    Separator2 = &tk::addAt<tk::Separator>(*this, "Separator2", {160, 146, 329, 1});

    b3 = &tk::addPushButton(*this, "b3", {352, 159, 100, 21}, "Close", [this] { b3_Action(); });
    b3->setDefault(true);
    b3->setCancel(true);

    b = &tk::addPushButton(*this, "b", {240, 159, 100, 21}, "Donate...", [this] { b_Action(); });
}

void Startwin::b3_Action() { Close(); }

void Startwin::b_Action() {
    App().platform().openUrl(donatePageAddress());
    Close();
}

// An unticked box leaves the flag alone: it is already clear whenever this
// window was shown at start. The table closes this window before it saves.
void Startwin::Event_Close() {
    if (cDoNotShowReminder->value()) table_.pDoNotShowReminder = true;
}

Startwin& startwin(Mainwin& table) { return tk::openWindow<Startwin>(table); }

}  // namespace tavrell
