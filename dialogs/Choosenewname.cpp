// The player-name dialog's layout, its name cleaning and its one button.
#include "dialogs/Choosenewname.h"

#include "shell/app.h"
#include "table/Mainwin.h"
#include "toolkit/WindowBuilding.h"

namespace tavrell {

Choosenewname::Choosenewname(Mainwin& table) : table_(table) {
    Layout();
    CreateControls();
}

void Choosenewname::Layout() {
    tk::setForm(*this, {.title = "Choose Name...", .frame = Frame::Sheet, .width = 300, .height = 105});
    setCloseButton(false);
    setMinimizeButton(false);
}

void Choosenewname::CreateControls() { _CreateControls0(); }

void Choosenewname::_CreateControls0() {
    nametext = &tk::addAt<tk::TextField>(*this, "nametext", {10, 34, 280, 22});
    nametext->setLimitText(20);
    nametext->onOpen = [this] { nametext_Open(); };
    nametext->onLostFocus = [this] { nametext_LostFocus(); };

    PushButton2 =
        &tk::addPushButton(*this, "PushButton2", {101, 72, 100, 20}, "New Game", [this] { PushButton2_Action(); });
    PushButton2->setDefault(true);

    playertext = &tk::addLabel(*this, "playertext", {5, 10, 290, 20}, "Choose your player name for the new game:",
                               tk::styles::Centred);

    Separator1 = &tk::addAt<tk::Separator>(*this, "Separator1", {-9, 61, 320, 4});
}

// The last name comes up selected in the field that has the keyboard, so
// typing replaces it and Return keeps it. A longer name from the settings or
// the account is shown whole: the limit only governs what is typed.
void Choosenewname::nametext_Open() {
    nametext->setText(table_.playername->text());
    nametext->selectAll();
    nametext->setFocus();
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
