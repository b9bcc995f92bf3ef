// The update window: "Update Available", with Cancel and Download.
#include "dialogs/Versionwindow.h"

#include "toolkit/Application.h"

namespace tavrell {

Versionwindow::Versionwindow() {
    Layout();
    CreateControls();
}

// A document window the platform centres, since nothing places it.
void Versionwindow::Layout() {
    setTitle("Update Available");
    setWidth(360);
    setHeight(100);
    setFrame(Frame::Document);
    setCloseButton(true);
}

void Versionwindow::CreateControls() { _CreateControls0(); }

// The system's note icon, as an alert shows it.
void Versionwindow::c11_Paint() { c11->setSystemIcon(tk::Canvas::SystemIcon::Note); }

void Versionwindow::_CreateControls0() {
    c11 = &add<tk::Canvas>("c11");
    c11->setBounds(14, 14, 32, 32);
    c11_Paint();

    StaticText1 = &add<tk::StaticText>("StaticText1");
    StaticText1->setBounds(58, 14, 282, 35);
    StaticText1->setMultiline(true);
    StaticText1->setText("A new version of Tavrell is now available for download.");

    PushButton2 = &add<tk::PushButton>("PushButton2");
    PushButton2->setBounds(74, 61, 100, 20);
    PushButton2->setCaption("Cancel");
    PushButton2->setCancel(true);
    PushButton2->onAction = [this] { PushButton2_Action(); };

    PushButton1 = &add<tk::PushButton>("PushButton1");
    PushButton1->setBounds(186, 61, 100, 20);
    PushButton1->setCaption("Download");
    PushButton1->setDefault(true);
    PushButton1->onAction = [this] { PushButton1_Action(); };
}

void Versionwindow::PushButton2_Action() { Close(); }

void Versionwindow::PushButton1_Action() {
    app().platform().openUrl(productURL);
    Close();
}

Versionwindow& versionwindow() { return tk::openWindow<Versionwindow>(); }

}  // namespace tavrell
