// The preferences window: five tabs that show every rule, sound and display
// option the table window holds, filled afresh from the table it was opened
// from each time the window opens. Edits stay in the window until Okay
// writes them back to that table; Cancel (or the window manager's close)
// drops them.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

namespace tavrell {

class Mainwin;

class Prefswin final : public tk::Window {
public:
    explicit Prefswin(Mainwin& table);

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();

    // Filling, when the window opens.
    void computerfield_Open();
    void EditField1_Open();
    void showtotalscheck_Open();
    void fivecardcheck_Open();
    void pNumberOfDecks_Open();
    void pRefillPercentage_Open();
    void comphardstay_Open();
    void compsoftstay_Open();
    void computerstopcheck_Open();
    void CheckBox1_Open();
    void pExtraWinningsPopup_Open();
    void rBackgroundColor_Open();
    void Event_Open() override;

    // Editing.
    void computerfield_LostFocus();
    void howtobutton_Action();
    void PushButton3_Action();
    void comphardstay_Change();
    void compsoftstay_Change();
    void CheckBox1_Action();
    void sBlackJackSoundVolume_MouseUp();
    void sCashRegisterVolume_MouseUp();
    void sDealCardVolume_MouseUp();
    void sCoinsVolume_MouseUp();
    void sShuffleCardsVolume_MouseUp();
    void rBackgroundColor_MouseDown();

    // Okay and Cancel.
    void PushButton1_Action();
    void PushButton2_Action();
    // The window has no close box; a close asked for by the window manager
    // is taken as Cancel.
    bool Event_CancelClose() override;

    // Working copies of the dealer's standing totals while the window is open.
    int newcomphardstay = 0;
    int newcompsoftstay = 0;

    tk::TabPanel* TabPanel1 = nullptr;
    tk::StaticText* registrationtext = nullptr;
    tk::StaticText* registertoptext = nullptr;
    tk::StaticText* StaticText2 = nullptr;
    tk::TextField* computerfield = nullptr;
    tk::PushButton* howtobutton = nullptr;
    tk::CheckBox* versioncheckcheckbox = nullptr;
    tk::TextField* newbanklevel = nullptr;
    tk::StaticText* StaticText6 = nullptr;
    tk::StaticText* StaticText7 = nullptr;
    tk::CheckBox* playwithkeyscheckbox = nullptr;
    tk::TextArea* EditField1 = nullptr;
    tk::PushButton* PushButton3 = nullptr;
    tk::CheckBox* showtotalscheck = nullptr;
    tk::StaticText* StaticText8 = nullptr;
    tk::CheckBox* fivecardcheck = nullptr;
    tk::CheckBox* seetwodealercardsbox = nullptr;
    tk::PopupMenu* pNumberOfDecks = nullptr;
    tk::StaticText* StaticText9 = nullptr;
    tk::PopupMenu* pRefillPercentage = nullptr;
    tk::StaticText* StaticText10 = nullptr;
    tk::StaticText* StaticText11 = nullptr;
    tk::StaticText* StaticText12 = nullptr;
    tk::StaticText* computerhard = nullptr;
    tk::PopupMenu* comphardstay = nullptr;
    tk::Separator* Separator1 = nullptr;
    tk::Separator* Separator2 = nullptr;
    tk::StaticText* StaticText13 = nullptr;
    tk::PopupMenu* compsoftstay = nullptr;
    tk::CheckBox* computerstopcheck = nullptr;
    tk::StaticText* StaticText14 = nullptr;
    tk::Separator* Separator3 = nullptr;
    tk::CheckBox* cardshufflecheckbox = nullptr;
    tk::CheckBox* coinscheckbox = nullptr;
    tk::CheckBox* cashregistercheckbox = nullptr;
    tk::CheckBox* refillcardscheckbox = nullptr;
    tk::Separator* Separator6 = nullptr;
    tk::Separator* Separator7 = nullptr;
    tk::Separator* Separator8 = nullptr;
    tk::Canvas* Canvas1 = nullptr;
    tk::Canvas* Canvas2 = nullptr;
    tk::Canvas* Canvas3 = nullptr;
    tk::Canvas* Canvas4 = nullptr;
    tk::StaticText* StaticText1 = nullptr;
    tk::StaticText* StaticText15 = nullptr;
    tk::CheckBox* cInsuranceCheckbox = nullptr;
    tk::CheckBox* CheckBox1 = nullptr;
    tk::PopupMenu* pExtraWinningsPopup = nullptr;
    tk::StaticText* StaticText16 = nullptr;
    tk::CheckBox* cShowShuffleDIalog = nullptr;
    tk::CheckBox* cDealerWinsIfBust = nullptr;
    tk::CheckBox* blackjacksoundcheckbox = nullptr;
    tk::Slider* sBlackJackSoundVolume = nullptr;
    tk::Slider* sCashRegisterVolume = nullptr;
    tk::Slider* sDealCardVolume = nullptr;
    tk::Slider* sCoinsVolume = nullptr;
    tk::Slider* sShuffleCardsVolume = nullptr;
    tk::CheckBox* cBackGroundColorOn = nullptr;
    tk::Rectangle* rBackgroundColor = nullptr;
    tk::StaticText* StaticText17 = nullptr;
    tk::PushButton* PushButton1 = nullptr;
    tk::PushButton* PushButton2 = nullptr;

private:
    // The table whose settings the window shows and edits. The table closes
    // every other window before it goes, so it outlives this one.
    Mainwin& table_;

    // Okay's steps after both checks have passed.
    void writeBackSettings();
    void applyShoe();
    void applyTableColour();
};

// The open preferences window, or a new one for the table, created, filled
// and opened.
Prefswin& prefswin(Mainwin& table);
// The same for the open table, for the application's menu handler.
Prefswin& prefswin();

}  // namespace tavrell
