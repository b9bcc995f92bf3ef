// The update window: "Update Available", with Cancel and Download.
#include "dialogs/Versionwindow.h"

#include "toolkit/Application.h"
#include "toolkit/WindowBuilding.h"

namespace tavrell {

Versionwindow::Versionwindow() {
    Layout();
    CreateControls();
}

// A document window the platform centres, since nothing places it.
void Versionwindow::Layout() {
    tk::setForm(*this, {.title = "Update Available", .frame = Frame::Document, .width = 360, .height = 100});
    setCloseButton(true);
}

void Versionwindow::CreateControls() { _CreateControls0(); }

// The system's note icon, as an alert shows it.
void Versionwindow::c11_Paint() { c11->setSystemIcon(tk::Canvas::SystemIcon::Note); }

void Versionwindow::_CreateControls0() {
    c11 = &tk::addAt<tk::Canvas>(*this, "c11", {14, 14, 32, 32});
    c11_Paint();

    StaticText1 = &tk::addLabel(*this, "StaticText1", {58, 14, 282, 35},
                                "A new version of Tavrell is now available for download.");
    StaticText1->setMultiline(true);

    PushButton2 = &tk::addPushButton(*this, "PushButton2", {74, 61, 100, 20}, "Cancel", [this] { PushButton2_Action(); });
    PushButton2->setCancel(true);

    PushButton1 = &tk::addPushButton(*this, "PushButton1", {186, 61, 100, 20}, "Download",
                                     [this] { PushButton1_Action(); });
    PushButton1->setDefault(true);
}

void Versionwindow::PushButton2_Action() { Close(); }

void Versionwindow::PushButton1_Action() {
    app().platform().openUrl(productURL);
    Close();
}

Versionwindow& versionwindow() { return tk::openWindow<Versionwindow>(); }

}  // namespace tavrell
