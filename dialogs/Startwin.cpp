// The welcome window's layout, its donation button and its reminder box.
#include "dialogs/Startwin.h"

#include "shell/Addresses.h"
#include "shell/Resources.h"
#include "shell/app.h"
#include "table/Mainwin.h"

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
    setTitle("Welcome to Tavrell");
    setFrame(Frame::Document);
    setWidth(509);
    setHeight(200);
}

void Startwin::CreateControls() { _CreateControls0(); }

void Startwin::_CreateControls0() {
    Canvas2 = &add<tk::Canvas>("Canvas2");
    Canvas2->setBounds(20, 15, 128, 128);
    Canvas2->setBackdrop(CardsIcon());

    s = &add<tk::StaticText>("s");
    s->setBounds(160, 15, 352, 119);
    s->setText(welcomeText);
    s->setMultiline(true);
    tk::TextStyle style;
    style.size = 12;
    s->setStyle(style);

    cDoNotShowReminder = &add<tk::CheckBox>("cDoNotShowReminder");
    cDoNotShowReminder->setBounds(160, 114, 329, 20);
    cDoNotShowReminder->setCaption("Do not show reminder again for this version");

    Separator1 = &add<tk::Separator>("Separator1");
    Separator1->setBounds(160, 101, 329, 1);

    Separator2 = &add<tk::Separator>("Separator2");
    Separator2->setBounds(160, 146, 329, 1);

    b3 = &add<tk::PushButton>("b3");
    b3->setBounds(352, 159, 100, 21);
    b3->setCaption("Close");
    b3->setDefault(true);
    b3->setCancel(true);
    b3->onAction = [this] { b3_Action(); };

    b = &add<tk::PushButton>("b");
    b->setBounds(240, 159, 100, 21);
    b->setCaption("Donate...");
    b->onAction = [this] { b_Action(); };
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
