// The insurance dialog's layout and its two ways out.
#include "dialogs/WInsuranceWindow.h"

#include "dialogs/Helpwin.h"
#include "table/Mainwin.h"
#include "table/RoundSteps.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "toolkit/WindowBuilding.h"

namespace tavrell {

namespace {

// Shown in the thetext label, which is set multiline below so that the blank lines keep the three
// paragraphs apart.
constexpr const char* explanation =
    "As the dealer has an Ace, you are able to take insurance against the dealer having BlackJack.\n"
    "\n"
    "Your bet as first placed stays valid whether or not the dealer has BlackJack, at an amount reduced by "
    "the insurance, and can still be won or lost as usual.\n"
    "\n"
    "The insurance can be up to half of that bet. If the dealer does have BlackJack, the insurance pays out "
    "at 2:1; if not, it is lost.";

// Shown by Okay when the amount read from the field is zero or less; the dialog stays open.
constexpr const char* noStakeMessage =
    "If you wish to take insurance, enter a value of greater than $0.\n"
    "\n"
    "If you do not wish to take insurance, press the cancel button.";

// Shown by Okay when the amount is more than half the bet on the table. Exactly half is accepted.
constexpr const char* stakeTooHighMessage =
    "You cannot place an insurance bet of this amount. Please re-enter the amount.";

}  // namespace

// The table is held by reference for the dialog's whole life and every answer goes to it, so the
// table must outlive the dialog.
WInsuranceWindow::WInsuranceWindow(Mainwin& table) : table_(table) {
    Layout();
    CreateControls();
}

void WInsuranceWindow::Layout() {
    // The title is left empty; the bold Insurance label at the top serves as the heading.
    tk::setForm(*this, {.title = "", .frame = Frame::Sheet, .width = 380, .height = 300});
}

void WInsuranceWindow::CreateControls() { _CreateControls0(); }

void WInsuranceWindow::_CreateControls0() {
    PushButton1 =
        &tk::addPushButton(*this, "PushButton1", {291, 260, 69, 20}, "Okay", [this] { PushButton1_Action(); });
    PushButton1->setDefault(true);

    StaticText1 = &tk::addLabel(*this, "StaticText1", {0, 7, 380, 20}, "Insurance", tk::styles::BoldCentred);

    thetext = &tk::addLabel(*this, "thetext", {8, 39, 364, 168}, explanation, tk::styles::Centred);
    thetext->setMultiline(true);

    PushButton2 =
        &tk::addPushButton(*this, "PushButton2", {215, 260, 69, 20}, "Cancel", [this] { PushButton2_Action(); });
    PushButton2->setCancel(true);

    eInsuranceBet = &tk::addAt<tk::TextField>(*this, "eInsuranceBet", {198, 219, 162, 22});
    // The mask only limits what can be typed. The amount is still checked against zero and the
    // limit in PushButton1_Action.
    eInsuranceBet->setMask("9999999999.99");

    // Left empty here; Event_Open writes the limit into it once the bet is known.
    tInsuranceText = &tk::addLabel(*this, "tInsuranceText", {8, 219, 178, 20}, "",
                                   {.bold = true, .alignment = tk::Alignment::Right});
    // The limit is read in full, whatever the bet.
    tInsuranceText->setOverflow(tk::StaticText::Overflow::Shrink);

    bHelp = &tk::addAt<tk::BevelButton>(*this, "bHelp", {350, 7, 22, 22});
    bHelp->setCaption("?");
    bHelp->setBold(true);
    bHelp->setHelpTag("Help");
    bHelp->onAction = [this] { bHelp_Action(); };

    cInsuranceCheckbox = &tk::addAt<tk::CheckBox>(*this, "cInsuranceCheckbox", {20, 253, 193, 35});
    cInsuranceCheckbox->setCaption("Offer Insurance When Available");
    cInsuranceCheckbox->setStyle(tk::styles::Small);
    cInsuranceCheckbox->setValue(true);
}

// The limit is worked out from this round's bet; the box starts ticked, since
// the dialog only opens while insurance is offered at all.
void WInsuranceWindow::Event_Open() {
    // The limit is computed as a double, so an odd bet keeps its half: a bet of 25 gives a limit
    // of 12.5, not 12.
    tInsuranceText->setText("Insurance (Up to $" + tk::Str(betOnTable(table_) / 2.0) + "):");
}

// A refused amount writes nothing, the box's state included; the buttons are
// refreshed whatever the answer.
void WInsuranceWindow::PushButton1_Action() {
    auto& platform = app().platform();
    const double stake = tk::UnsignedVal(eInsuranceBet->text());
    if (stake <= 0) {
        platform.messageBox(noStakeMessage);
    } else if (betOnTable(table_) / 2.0 < stake) {
        platform.messageBox(stakeTooHighMessage);
    } else {
        // The stake goes in before the answer, because answering lets the table deal the dealer's
        // second card and resume the round.
        table_.insuranceTaken(stake, eInsuranceBet->text());
        table_.insuranceAnswered(cInsuranceCheckbox->value());
        Close();
    }
    table_.mEnableandDisableButtons();
}

void WInsuranceWindow::PushButton2_Action() {
    // Cancel passes the box's state on too, so unticking it takes effect even when no insurance is
    // bought.
    table_.insuranceAnswered(cInsuranceCheckbox->value());
    Close();
    table_.mEnableandDisableButtons();
}

void WInsuranceWindow::bHelp_Action() { helpwin().Show(); }

bool WInsuranceWindow::Event_CancelClose() {
    PushButton2_Action();
    return true;
}

WInsuranceWindow& wInsuranceWindow(Mainwin& table) { return tk::openWindow<WInsuranceWindow>(table); }

}  // namespace tavrell
