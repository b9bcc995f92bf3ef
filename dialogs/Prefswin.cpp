// The preferences window's layout, its filling from the table window, the
// edits that depend on each other, and Okay's checks and write-back.
#include "dialogs/Prefswin.h"

#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/Newshoewindow.h"
#include "settings/SettingsSchema.h"
#include "shell/Addresses.h"
#include "shell/Resources.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "table/RoundSteps.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"
#include "toolkit/WindowBuilding.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace tavrell {

namespace {

enum Tab { General = 0, Gameplay = 1, DealerSettings = 2, Sounds = 3, Contribute = 4 };

constexpr const char* keyList = "Place Bet, Double, Hit, New Game,\nStand, Split, Walk Away, Surrender";
// B, D, H, N, S, t, W and r: the keys of single-key play.
constexpr std::array<std::size_t, 8> keyLetters{6, 11, 19, 24, 34, 45, 48, 61};

constexpr const char* donationText =
    "Tavrell, is 'Donationware'. You may use all of it for as long as you like without paying anything, but "
    "if you enjoy it, you can make a gift to its developer.\n"
    "\n"
    "Donations help towards the costs of development and of the bandwidth the downloads use.\n"
    "\n"
    "Please click the button below for more information on donating through PayPal.";

constexpr const char* bankLevelTip = "Choose The Level Of Money To Start With Which To Start Each Game";

constexpr const char* softBelowHardMessage =
    "The score which the computer plays to when playing a soft hand (where an Ace is counted as 11), cannot be "
    "less than than the target score for a hard hand (where an ace is counted as 1). Please change these "
    "settings.";
constexpr const char* noBankMessage = "Please enter a value for the money which you start a new game with.";

// The values of a setting's range that the window offers, lowest first: a
// list of choices whole, a range from its lowest value to its highest in
// steps of `step`.
std::vector<int> offeredValues(const SettingRange& range, int step = 1) {
    if (range.kind == SettingRange::OneOf) return {range.choices.begin(), range.choices.end()};
    std::vector<int> values;
    for (int v = range.lowest; v <= range.highest; v += step) values.push_back(v);
    return values;
}

const std::vector<int> deckChoices = offeredValues(settingOf(&Mainwin::numberofdecks).range);
// The refill share is offered in steps of ten.
const std::vector<int> refillChoices = offeredValues(settingOf(&Mainwin::pNewCardPercentage).range, 10);
const std::vector<int> standingTotals = offeredValues(settingOf(&Mainwin::computerplayto).range);
const std::vector<int> bonusChoices = offeredValues(settingOf(&Mainwin::pWinningsAmount).range);
const SettingRange volumeRange = settingOf(&Mainwin::pCashRegisterVolume).range;

// The check boxes that show a flag of the table as it stands, and the
// sliders of the five volumes. Okay writes every box back. At open the
// window fills each box itself, unless the box's row says that the box's
// own Open handler does.
enum class FilledBy { Window, OwnOpen };

struct FlagBox {
    tk::CheckBox* Prefswin::*box;
    bool Mainwin::*flag;
    FilledBy filledBy = FilledBy::Window;
};

constexpr FlagBox FlagBoxes[] = {
    {&Prefswin::versioncheckcheckbox, &Mainwin::autoversioncheck},
    {&Prefswin::cashregistercheckbox, &Mainwin::cashregisterenabled},
    {&Prefswin::cardshufflecheckbox, &Mainwin::shuffleenabled},
    {&Prefswin::coinscheckbox, &Mainwin::coinsenabled},
    {&Prefswin::refillcardscheckbox, &Mainwin::dealnewcardssound},
    {&Prefswin::playwithkeyscheckbox, &Mainwin::PlayUsingKeys},
    {&Prefswin::blackjacksoundcheckbox, &Mainwin::pBlackJackSoundPlay},
    {&Prefswin::seetwodealercardsbox, &Mainwin::dealtwocomputercards},
    {&Prefswin::cInsuranceCheckbox, &Mainwin::pOfferInsurance},
    {&Prefswin::cDealerWinsIfBust, &Mainwin::pDealerWinsIfBust},
    {&Prefswin::showtotalscheck, &Mainwin::showtotals, FilledBy::OwnOpen},
    {&Prefswin::fivecardcheck, &Mainwin::fivecardcharlieon, FilledBy::OwnOpen},
    {&Prefswin::computerstopcheck, &Mainwin::computerstop, FilledBy::OwnOpen},
    {&Prefswin::CheckBox1, &Mainwin::doubletavrell, FilledBy::OwnOpen},
};

struct VolumeSlider {
    tk::Slider* Prefswin::*slider;
    int Mainwin::*volume;
};

constexpr VolumeSlider VolumeSliders[] = {
    {&Prefswin::sCashRegisterVolume, &Mainwin::pCashRegisterVolume},
    {&Prefswin::sDealCardVolume, &Mainwin::pDealCardVolume},
    {&Prefswin::sCoinsVolume, &Mainwin::pCoinsVolume},
    {&Prefswin::sShuffleCardsVolume, &Mainwin::pShuffleCardsVolume},
    {&Prefswin::sBlackJackSoundVolume, &Mainwin::pBlackJackSoundVolume},
};

template <class C>
C& addOnTab(Prefswin& window, const char* name, int tab, int left, int top, int width, int height) {
    auto& control = tk::addAt<C>(window, name, {left, top, width, height});
    control.setParent(window.TabPanel1, tab);
    return control;
}

tk::StaticText& addLabel(Prefswin& window, const char* name, int tab, int left, int top, int width, int height,
                         const char* text, const tk::TextStyle& style = {}) {
    auto& label = tk::addLabel(window, name, {left, top, width, height}, text, style);
    label.setParent(window.TabPanel1, tab);
    return label;
}

tk::CheckBox& addCheckBox(Prefswin& window, const char* name, int tab, int left, int top, int width, int height,
                          const char* caption) {
    auto& box = addOnTab<tk::CheckBox>(window, name, tab, left, top, width, height);
    box.setCaption(caption);
    return box;
}

tk::Slider& addVolumeSlider(Prefswin& window, const char* name, int top) {
    auto& slider = addOnTab<tk::Slider>(window, name, Sounds, 392, top, 80, 14);
    slider.setRange(volumeRange.lowest, volumeRange.highest);
    slider.setValue(volumeRange.highest);
    return slider;
}

tk::Canvas& addSidewaysCard(Prefswin& window, const char* name, int left, std::shared_ptr<tk::Picture> card) {
    auto& canvas = addOnTab<tk::Canvas>(window, name, Contribute, left, 63, 66, 44);
    canvas.setBackdrop(std::move(card));
    return canvas;
}

// The text split into runs so that the character at each position, and no
// other, is bold. Positions count bytes; the key list is plain ASCII.
std::vector<tk::TextRun> withBoldLetters(std::string_view text, const std::array<std::size_t, 8>& positions) {
    std::vector<tk::TextRun> runs;
    std::size_t from = 0;
    for (const std::size_t at : positions) {
        if (at >= text.size()) break;
        if (at > from) runs.push_back({std::string(text.substr(from, at - from)), false});
        runs.push_back({std::string(text.substr(at, 1)), true});
        from = at + 1;
    }
    if (from < text.size()) runs.push_back({std::string(text.substr(from)), false});
    return runs;
}

// The offered value closest to `value`; between two equally close ones the
// lower. A settings file edited by hand can hold values no row offers, and
// the window shows them at the nearest row rather than at none.
std::size_t nearestRow(const std::vector<int>& offered, int value) {
    std::size_t best = 0;
    for (std::size_t row = 1; row < offered.size(); ++row) {
        if (std::abs(offered[row] - value) < std::abs(offered[best] - value)) best = row;
    }
    return best;
}

void fillRows(tk::PopupMenu& popup, const std::vector<int>& values, const char* suffix = "") {
    popup.deleteAllRows();
    for (const int value : values) popup.addRow(tk::Str(value) + suffix);
}

void selectNearest(tk::PopupMenu& popup, const std::vector<int>& values, int value) {
    popup.setListIndex(static_cast<int>(nearestRow(values, value)));
}

// The number a row begins with: "17" is 17, "40%" is 40, no row is 0.
double rowValue(const tk::PopupMenu& popup) { return tk::Val(popup.text()); }

// The soft totals on offer start at the hard total: a soft total below it
// cannot be chosen. Every selection here runs the soft popup's Change.
void offerSoftTotals(tk::PopupMenu& soft, int hard, int wantedSoft) {
    std::vector<int> offered;
    for (const int v : standingTotals) {
        if (v >= hard) offered.push_back(v);
    }
    fillRows(soft, offered);
    if (offered.empty()) return;
    selectNearest(soft, offered, wantedSoft);
}

void refuse(const char* message) {
    auto& platform = App().platform();
    platform.beep();
    platform.messageBox(message);
}

}  // namespace

Prefswin::Prefswin(Mainwin& table) : table_(table) {
    Layout();
    CreateControls();
}

// Left unplaced, so the platform centres it.
void Prefswin::Layout() {
    tk::setForm(*this, {.title = "Preferences", .frame = Frame::Document, .width = 510, .height = 465});
    setCloseButton(false);
    setMinimizeButton(false);
}

void Prefswin::CreateControls() {
    _CreateControls0();
    _CreateControls1();
}

void Prefswin::_CreateControls0() {
    TabPanel1 = &add<tk::TabPanel>("TabPanel1");
    TabPanel1->setBounds(14, 14, 482, 399);
    TabPanel1->setCaptions({"General", "Gameplay", "Dealer Settings", "Sounds", "Contribute"});

    registrationtext = &addLabel(*this, "registrationtext", Contribute, 79, 135, 353, 182, donationText);
    registrationtext->setMultiline(true);

    registertoptext =
        &addLabel(*this, "registertoptext", Contribute, 79, 113, 251, 20, "Tavrell Donations", tk::styles::Bold);

    StaticText2 = &addLabel(*this, "StaticText2", DealerSettings, 68, 89, 120, 22, "Computer Name:");

    computerfield = &addOnTab<tk::TextField>(*this, "computerfield", DealerSettings, 200, 91, 249, 20);
    computerfield->setLimitText(20);
    computerfield->onOpen = [this] { computerfield_Open(); };
    computerfield->onLostFocus = [this] { computerfield_LostFocus(); };

    howtobutton = &addOnTab<tk::PushButton>(*this, "howtobutton", Contribute, 205, 321, 100, 20);
    howtobutton->setCaption("Donate...");
    howtobutton->onAction = [this] { howtobutton_Action(); };

    versioncheckcheckbox =
        &addCheckBox(*this, "versioncheckcheckbox", General, 88, 306, 232, 20, "Check for updates automatically");

    newbanklevel = &addOnTab<tk::TextField>(*this, "newbanklevel", Gameplay, 231, 64, 110, 22);
    newbanklevel->setMask("99999999");
    newbanklevel->setHelpTag(bankLevelTip);

    StaticText6 = &addLabel(*this, "StaticText6", Gameplay, 214, 65, 24, 20, "$");

    StaticText7 = &addLabel(*this, "StaticText7", Gameplay, 81, 125, 381, 20,
                            "Any 5 card hand totalling less than 22 will win, beating even BlackJack.",
                            tk::styles::Small);

    playwithkeyscheckbox =
        &addCheckBox(*this, "playwithkeyscheckbox", General, 88, 100, 324, 20, "Play games using single keys");

    EditField1 = &addOnTab<tk::TextArea>(*this, "EditField1", General, 107, 124, 305, 42);
    EditField1->setText(keyList);
    EditField1->setStyle(tk::styles::Small);
    EditField1->setReadOnly(true);
    EditField1->setScrollBar(false);
    EditField1->setEnabled(false);
    EditField1->onOpen = [this] { EditField1_Open(); };

    PushButton3 = &addOnTab<tk::PushButton>(*this, "PushButton3", General, 325, 306, 97, 20);
    PushButton3->setCaption("Check Now");
    PushButton3->onAction = [this] { PushButton3_Action(); };

    showtotalscheck = &addCheckBox(*this, "showtotalscheck", General, 88, 186, 300, 20,
                                   "Display the value of each player's hands");
    showtotalscheck->onOpen = [this] { showtotalscheck_Open(); };

    StaticText8 = &addLabel(*this, "StaticText8", Gameplay, 61, 64, 140, 20, "New Game Bank Level:");
    StaticText8->setHelpTag(bankLevelTip);

    fivecardcheck = &addCheckBox(*this, "fivecardcheck", Gameplay, 61, 100, 191, 20, "Allow Five Card Charlie");
    fivecardcheck->onOpen = [this] { fivecardcheck_Open(); };

    seetwodealercardsbox = &addCheckBox(*this, "seetwodealercardsbox", Gameplay, 61, 150, 280, 20,
                                        "See first two cards dealt to the dealer");

    pNumberOfDecks = &addOnTab<tk::PopupMenu>(*this, "pNumberOfDecks", Gameplay, 319, 312, 60, 20);
    pNumberOfDecks->onOpen = [this] { pNumberOfDecks_Open(); };

    StaticText9 = &addLabel(*this, "StaticText9", Gameplay, 61, 311, 250, 20, "Number of decks of cards in the shoe");

    pRefillPercentage = &addOnTab<tk::PopupMenu>(*this, "pRefillPercentage", Gameplay, 271, 347, 60, 20);
    pRefillPercentage->onOpen = [this] { pRefillPercentage_Open(); };

    StaticText10 = &addLabel(*this, "StaticText10", Gameplay, 61, 346, 210, 20, "Refill and shuffle the shoe when");
    StaticText11 = &addLabel(*this, "StaticText11", Gameplay, 338, 346, 118, 20, "of cards are dealt.");

    StaticText12 = &addLabel(*this, "StaticText12", Gameplay, 61, 370, 401, 36,
                             "The shoe will also be refilled and reshuffled when a new game is started, or Tavrell "
                             "is closed.",
                             tk::styles::Small);
    StaticText12->setMultiline(true);

    computerhard = &addLabel(*this, "computerhard", DealerSettings, 68, 135, 280, 40,
                             "The computer will continue to hit until they have reached a hard:");
    computerhard->setMultiline(true);

    comphardstay = &addOnTab<tk::PopupMenu>(*this, "comphardstay", DealerSettings, 389, 146, 60, 22);
    comphardstay->onOpen = [this] { comphardstay_Open(); };
    comphardstay->onChange = [this] { comphardstay_Change(); };

    Separator1 = &addOnTab<tk::Separator>(*this, "Separator1", DealerSettings, 68, 185, 381, 4);
    Separator2 = &addOnTab<tk::Separator>(*this, "Separator2", DealerSettings, 68, 244, 381, 4);

    StaticText13 = &addLabel(*this, "StaticText13", DealerSettings, 68, 199, 280, 40,
                             "But the computer will continue to hit until they have a soft:");
    StaticText13->setMultiline(true);

    compsoftstay = &addOnTab<tk::PopupMenu>(*this, "compsoftstay", DealerSettings, 389, 210, 60, 22);
    compsoftstay->onOpen = [this] { compsoftstay_Open(); };
    compsoftstay->onChange = [this] { compsoftstay_Change(); };

    // Its label is StaticText14, on its left.
    computerstopcheck = &addCheckBox(*this, "computerstopcheck", DealerSettings, 425, 260, 24, 24, "");
    computerstopcheck->onOpen = [this] { computerstopcheck_Open(); };

    StaticText14 = &addLabel(*this, "StaticText14", DealerSettings, 68, 260, 280, 40,
                             "Allow the computer to know when to stop hitting because the player is bust.");
    StaticText14->setMultiline(true);

    Separator3 = &addOnTab<tk::Separator>(*this, "Separator3", DealerSettings, 68, 121, 381, 4);

    cardshufflecheckbox = &addCheckBox(*this, "cardshufflecheckbox", Sounds, 51, 165, 333, 20,
                                       "Play sound effect when dealing cards");
    coinscheckbox =
        &addCheckBox(*this, "coinscheckbox", Sounds, 51, 205, 333, 20, "Play sound effect when paying winnings");
    cashregistercheckbox = &addCheckBox(*this, "cashregistercheckbox", Sounds, 51, 125, 333, 20,
                                        "Play sound effect when the hand is won or lost");
    refillcardscheckbox = &addCheckBox(*this, "refillcardscheckbox", Sounds, 51, 245, 333, 20,
                                       "Play sound effect when refilling cards");

    Separator6 = &addOnTab<tk::Separator>(*this, "Separator6", Gameplay, 61, 302, 395, 4);
    Separator7 = &addOnTab<tk::Separator>(*this, "Separator7", Gameplay, 61, 338, 395, 4);
    Separator8 = &addOnTab<tk::Separator>(*this, "Separator8", Gameplay, 61, 90, 395, 4);

    Canvas1 = &addSidewaysCard(*this, "Canvas1", 99, HeartsSideways());
    Canvas2 = &addSidewaysCard(*this, "Canvas2", 181, ClubsSideways());
    Canvas3 = &addSidewaysCard(*this, "Canvas3", 263, HeartsSideways());
    Canvas4 = &addSidewaysCard(*this, "Canvas4", 345, ClubsSideways());

    StaticText1 = &addLabel(*this, "StaticText1", Sounds, 51, 79, 141, 20, "Sound Effect Volume");

    StaticText15 = &addLabel(*this, "StaticText15", Gameplay, 81, 175, 401, 17,
                             "Note: The dealer will always be dealt a second card if the first is an ace.",
                             tk::styles::Small);

    cInsuranceCheckbox = &addCheckBox(*this, "cInsuranceCheckbox", Gameplay, 61, 200, 357, 20,
                                      "Offer insurance if the dealer's first card is an Ace");

    CheckBox1 = &addCheckBox(*this, "CheckBox1", Gameplay, 61, 250, 44, 20, "Pay");
    CheckBox1->onOpen = [this] { CheckBox1_Open(); };
    CheckBox1->onAction = [this] { CheckBox1_Action(); };

    pExtraWinningsPopup = &addOnTab<tk::PopupMenu>(*this, "pExtraWinningsPopup", Gameplay, 109, 251, 60, 20);
    pExtraWinningsPopup->onOpen = [this] { pExtraWinningsPopup_Open(); };

    StaticText16 = &addLabel(*this, "StaticText16", Gameplay, 81, 225, 401, 17,
                             "Note: Does not apply where Five Card Charlie is enabled.", tk::styles::Small);

    cShowShuffleDIalog = &addCheckBox(*this, "cShowShuffleDIalog", General, 88, 226, 324, 20,
                                      "Show dialog when refilling the card shoe");
}

void Prefswin::_CreateControls1() {
    cDealerWinsIfBust = &addCheckBox(*this, "cDealerWinsIfBust", Gameplay, 61, 279, 280, 20,
                                     "If both players are bust, the dealer wins");
    blackjacksoundcheckbox = &addCheckBox(*this, "blackjacksoundcheckbox", Sounds, 51, 285, 333, 20,
                                          "Play sound effect when a player has BlackJack");

    sBlackJackSoundVolume = &addVolumeSlider(*this, "sBlackJackSoundVolume", 285);
    sBlackJackSoundVolume->onMouseUp = [this] { sBlackJackSoundVolume_MouseUp(); };
    sCashRegisterVolume = &addVolumeSlider(*this, "sCashRegisterVolume", 125);
    sCashRegisterVolume->onMouseUp = [this] { sCashRegisterVolume_MouseUp(); };
    sDealCardVolume = &addVolumeSlider(*this, "sDealCardVolume", 165);
    sDealCardVolume->onMouseUp = [this] { sDealCardVolume_MouseUp(); };
    sCoinsVolume = &addVolumeSlider(*this, "sCoinsVolume", 205);
    sCoinsVolume->onMouseUp = [this] { sCoinsVolume_MouseUp(); };
    sShuffleCardsVolume = &addVolumeSlider(*this, "sShuffleCardsVolume", 245);
    sShuffleCardsVolume->onMouseUp = [this] { sShuffleCardsVolume_MouseUp(); };

    cBackGroundColorOn =
        &addCheckBox(*this, "cBackGroundColorOn", General, 88, 266, 232, 20, "Card table background color");

    rBackgroundColor = &addOnTab<tk::Rectangle>(*this, "rBackgroundColor", General, 325, 266, 62, 20);
    // The table's own colour until the player chooses one.
    rBackgroundColor->setFillColor(TableGreen);
    rBackgroundColor->setBorderColors(tk::Color{0, 0, 0}, tk::Color{0, 0, 0});
    rBackgroundColor->setBorderWidth(1);
    rBackgroundColor->onOpen = [this] { rBackgroundColor_Open(); };
    rBackgroundColor->onMouseDown = [this] { rBackgroundColor_MouseDown(); };

    StaticText17 = &addLabel(*this, "StaticText17", Gameplay, 177, 250, 223, 20, "winnings on BlackJack");

    PushButton1 =
        &tk::addPushButton(*this, "PushButton1", {261, 425, 70, 20}, "Okay", [this] { PushButton1_Action(); });
    PushButton1->setDefault(true);

    PushButton2 =
        &tk::addPushButton(*this, "PushButton2", {179, 425, 70, 20}, "Cancel", [this] { PushButton2_Action(); });
    PushButton2->setCancel(true);
}

// ----- Filling -----
//
// The controls' Open handlers run first, in creation order, and the window's
// last. The hard popup comes before the soft one, so by the time the soft
// rows are built the hard working copy already holds the hard total shown.

void Prefswin::computerfield_Open() { computerfield->setText(table_.computername->text()); }

void Prefswin::EditField1_Open() { EditField1->setRuns(withBoldLetters(EditField1->text(), keyLetters)); }

void Prefswin::showtotalscheck_Open() { showtotalscheck->setValue(table_.showtotals); }

void Prefswin::fivecardcheck_Open() { fivecardcheck->setValue(table_.fivecardcharlieon); }

void Prefswin::pNumberOfDecks_Open() {
    fillRows(*pNumberOfDecks, deckChoices);
    selectNearest(*pNumberOfDecks, deckChoices, table_.numberofdecks);
}

void Prefswin::pRefillPercentage_Open() {
    fillRows(*pRefillPercentage, refillChoices, "%");
    selectNearest(*pRefillPercentage, refillChoices, table_.pNewCardPercentage);
}

void Prefswin::comphardstay_Open() {
    fillRows(*comphardstay, standingTotals);
    selectNearest(*comphardstay, standingTotals, table_.computerplayto);
}

void Prefswin::compsoftstay_Open() { offerSoftTotals(*compsoftstay, newcomphardstay, table_.computerplaytosoft); }

void Prefswin::computerstopcheck_Open() { computerstopcheck->setValue(table_.computerstop); }

// Setting the value runs the box's Action only when it changes; the popup's
// enabled state must match from the start either way.
void Prefswin::CheckBox1_Open() {
    CheckBox1->setValue(table_.doubletavrell);
    CheckBox1_Action();
}

void Prefswin::pExtraWinningsPopup_Open() {
    pExtraWinningsPopup->deleteAllRows();
    for (const char* ratio : {"2:1", "3:2", "6:5"}) pExtraWinningsPopup->addRow(ratio);
    selectNearest(*pExtraWinningsPopup, bonusChoices, table_.pWinningsAmount);
}

void Prefswin::rBackgroundColor_Open() { rBackgroundColor->setFillColor(table_.backColor()); }

void Prefswin::Event_Open() {
    // The working copies follow what the popups show, so that Okay writes
    // back the totals the player saw even when the file held others.
    newcomphardstay = static_cast<int>(rowValue(*comphardstay));
    newcompsoftstay = static_cast<int>(rowValue(*compsoftstay));

    newbanklevel->setText(tk::Str(table_.newbanklevel));
    newbanklevel->selectAll();

    for (const auto& [box, flag, filledBy] : FlagBoxes) {
        if (filledBy == FilledBy::Window) (this->*box)->setValue(table_.*flag);
    }
    cShowShuffleDIalog->setValue(!table_.pHideShuffleWindow);
    cBackGroundColorOn->setValue(table_.hasBackColor());

    // The sliders keep a volume within their range, the nearest to a stored one.
    for (const auto& [slider, volume] : VolumeSliders) (this->*slider)->setValue(table_.*volume);
}

// ----- Editing -----

void Prefswin::computerfield_LostFocus() { computerfield->setText(app::mConvertToXMLValid(computerfield->text())); }

void Prefswin::howtobutton_Action() { App().platform().openUrl(donatePageAddress()); }

void Prefswin::PushButton3_Action() { table_.versionsocket->CheckVersion(updateDocumentAddress(), false); }

// The old soft total is read before the soft rows go: removing them is a
// change of the soft popup too, and clears its working copy.
void Prefswin::comphardstay_Change() {
    const int oldSoft = newcompsoftstay;
    newcomphardstay = static_cast<int>(rowValue(*comphardstay));
    offerSoftTotals(*compsoftstay, newcomphardstay, oldSoft);
}

void Prefswin::compsoftstay_Change() {
    newcompsoftstay = static_cast<int>(rowValue(*compsoftstay));
    if (compsoftstay->listIndex() < 0 && compsoftstay->listCount() > 0) compsoftstay->setListIndex(0);
}

// The ratio keeps its row while disabled; Okay writes it either way.
void Prefswin::CheckBox1_Action() { pExtraWinningsPopup->setEnabled(CheckBox1->value()); }

// Each preview plays whether or not its sound is switched on, and changes
// nothing on the table.
void Prefswin::sBlackJackSoundVolume_MouseUp() { playAtVolume(sBlackJackSound(), sBlackJackSoundVolume->value()); }

void Prefswin::sCashRegisterVolume_MouseUp() { playAtVolume(cashregister(), sCashRegisterVolume->value()); }

void Prefswin::sDealCardVolume_MouseUp() { playAtVolume(dealcard(), sDealCardVolume->value()); }

void Prefswin::sCoinsVolume_MouseUp() { playAtVolume(coins(), sCoinsVolume->value()); }

void Prefswin::sShuffleCardsVolume_MouseUp() { playAtVolume(shuffle_cards(), sShuffleCardsVolume->value()); }

// The table keeps its colour until Okay.
void Prefswin::rBackgroundColor_MouseDown() {
    const tk::Color current = rBackgroundColor->fillColor();
    rBackgroundColor->setFillColor(App().platform().pickColor(current, "Select a Color").value_or(current));
}

// ----- Okay and Cancel -----

// With both faults only the first message shows; after either the window
// stays open with every edit in place and the table is untouched.
void Prefswin::PushButton1_Action() {
    if (newcompsoftstay < newcomphardstay) {
        refuse(softBelowHardMessage);
        return;
    }
    if (!(tk::UnsignedVal(newbanklevel->text()) > 0)) {
        refuse(noBankMessage);
        return;
    }
    writeBackSettings();
    applyShoe();
    applyTableColour();
    table_.SetFocus();
    Close();
}

void Prefswin::writeBackSettings() {
    table_.computerplayto = newcomphardstay;
    table_.computerplaytosoft = newcompsoftstay;
    // An empty field keeps the dealer's name; a name of spaces is a name.
    if (!computerfield->text().empty()) {
        const std::string name = app::mConvertToXMLValid(computerfield->text());
        table_.computername->setText(name);
        table_.computerwintext->setText(name);
    }
    table_.newbanklevel = tk::UnsignedVal(newbanklevel->text());
    for (const FlagBox& row : FlagBoxes) table_.*row.flag = (this->*row.box)->value();
    table_.pHideShuffleWindow = !cShowShuffleDIalog->value();
    table_.pWinningsAmount = pExtraWinningsPopup->listIndex();
    for (const auto& [slider, volume] : VolumeSliders) table_.*volume = (this->*slider)->value();
    if (!table_.showtotals) {
        table_.playertotaltext->setText("");
        table_.comptotaltext->setText("");
    }
}

// A new deck count or threshold empties the shoe at once, also in the middle
// of a round, and always says so: the notice shows here whatever the
// "Show dialog" box says, since the player has just asked for the change.
void Prefswin::applyShoe() {
    const double refill = rowValue(*pRefillPercentage);
    const double decks = rowValue(*pNumberOfDecks);
    if (table_.pNewCardPercentage == refill && table_.numberofdecks == decks) return;
    table_.pNewCardPercentage = static_cast<int>(refill);
    table_.numberofdecks = static_cast<int>(decks);
    table_.mNewcards();
    newshoewindow(table_).ShowWithin(table_);
}

// Switching the colour off keeps the table's last colour for next time.
void Prefswin::applyTableColour() {
    if (!cBackGroundColorOn->value()) {
        table_.setHasBackColor(false);
        return;
    }
    table_.setHasBackColor(true);
    table_.setBackColor(rBackgroundColor->fillColor());
}

void Prefswin::PushButton2_Action() { Close(); }

bool Prefswin::Event_CancelClose() {
    PushButton2_Action();
    return true;
}

Prefswin& prefswin(Mainwin& table) { return tk::openWindow<Prefswin>(table); }

Prefswin& prefswin() { return prefswin(mainwin()); }

}  // namespace tavrell
