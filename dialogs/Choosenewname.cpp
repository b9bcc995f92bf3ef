// The player-name dialog's layout, its name cleaning and its one button.
#include "dialogs/Choosenewname.h"

#include "shell/app.h"
#include "table/Mainwin.h"

namespace tavrell {

Choosenewname::Choosenewname(Mainwin& table) : table_(table) {
    Layout();
    CreateControls();
}

void Choosenewname::Layout() {
    setTitle("Choose Name...");
    setFrame(Frame::Sheet);
    setCloseButton(false);
    setMinimizeButton(false);
    setWidth(300);
    setHeight(105);
}

void Choosenewname::CreateControls() { _CreateControls0(); }

void Choosenewname::_CreateControls0() {
    nametext = &add<tk::TextField>("nametext");
    nametext->setBounds(10, 34, 280, 22);
    nametext->setLimitText(20);
    nametext->onOpen = [this] { nametext_Open(); };
    nametext->onLostFocus = [this] { nametext_LostFocus(); };

    PushButton2 = &add<tk::PushButton>("PushButton2");
    PushButton2->setBounds(101, 72, 100, 20);
    PushButton2->setCaption("New Game");
    PushButton2->setDefault(true);
    PushButton2->onAction = [this] { PushButton2_Action(); };

    playertext = &add<tk::StaticText>("playertext");
    playertext->setBounds(5, 10, 290, 20);
    playertext->setText("Choose your player name for the new game:");
    tk::TextStyle centred;
    centred.alignment = tk::Alignment::Center;
    playertext->setStyle(centred);

    Separator1 = &add<tk::Separator>("Separator1");
    Separator1->setBounds(-9, 61, 320, 4);
}

// The last name comes up selected, so typing replaces it and Return keeps it.
// A longer name from the settings or the account is shown whole: the limit
// only governs what is typed.
void Choosenewname::nametext_Open() {
    nametext->setText(table_.playername->text());
    nametext->selectAll();
}

void Choosenewname::nametext_LostFocus() { nametext->setText(App().mConvertToXMLValid(nametext->text())); }

// Spaces count: a name of spaces is a name. Only an empty one is refused.
void Choosenewname::PushButton2_Action() {
    const std::string name = App().mConvertToXMLValid(nametext->text());
    if (name.empty()) {
        auto& platform = App().platform();
        platform.beep();
        platform.messageBox("Please enter a player name...");
        return;
    }
    table_.playername->setText(name);
    table_.playerwintext->setText(name);
    Close();
}

Choosenewname& choosenewname(Mainwin& table) { return tk::openWindow<Choosenewname>(table); }

}  // namespace tavrell
