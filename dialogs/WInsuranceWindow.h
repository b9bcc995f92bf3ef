// The insurance dialog: when the dealer's first card is an ace, the player may
// insure the bet against a dealer BlackJack before the dealer's second card.
//
// The dealing chain opens it over its table and stops its timer; the round
// rests until Okay (with an acceptable stake) or Cancel answers the table,
// which deals the dealer's second card and starts the dealing again.
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

namespace tavrell {

class Mainwin;

class WInsuranceWindow final : public tk::Window {
public:
    explicit WInsuranceWindow(Mainwin& table);

    void Layout();
    void CreateControls();
    void _CreateControls0();

    void PushButton1_Action();
    void PushButton2_Action();
    void bHelp_Action();
    void Event_Open() override;
    // The round cannot stall on a dialog the window manager closed: that
    // close is taken as Cancel.
    bool Event_CancelClose() override;

    tk::PushButton* PushButton1 = nullptr;
    tk::StaticText* StaticText1 = nullptr;
    tk::StaticText* thetext = nullptr;
    tk::PushButton* PushButton2 = nullptr;
    tk::TextField* eInsuranceBet = nullptr;
    tk::StaticText* tInsuranceText = nullptr;
    tk::BevelButton* bHelp = nullptr;
    tk::CheckBox* cInsuranceCheckbox = nullptr;

private:
    Mainwin& table_;
};

// The open insurance dialog, or a new one over `table`, created and opened.
WInsuranceWindow& wInsuranceWindow(Mainwin& table);

}  // namespace tavrell
