// The player's commands three ways, onto the same operations: the buttons of
// the bottom panel, the File, Game and Help commands, and single keys on the
// table and in the bet field. Also keeps the Game menu in step with the
// buttons and the keyboard focus in the bet field.
#include "table/Mainwin.h"

#include "dialogs/Helpwin.h"
#include "dialogs/Info.h"
#include "dialogs/Prefswin.h"
#include "table/RoundSteps.h"
#include "toolkit/Application.h"
#include "toolkit/Keys.h"
#include "toolkit/Text.h"

#include <string_view>

namespace tavrell {

namespace {

// Wraps the letter in a one-character view so that a lowercase and an uppercase key reach the same
// command.
bool isKey(std::string_view key, char upper) { return tk::equalsIgnoringAsciiCase(key, std::string_view(&upper, 1)); }

// Return and Enter place the bet when that is allowed, else take a card.
bool returnKey(Mainwin& w) {
    // Place Bet is tried before Hit, so when both are enabled Return places the bet. A false
    // result means neither button was enabled and nothing ran.
    if (w.bPlaceBet->enabled()) {
        w.mPlaceBet();
        return true;
    }
    if (w.bHit->enabled()) {
        w.mHit();
        return true;
    }
    return false;
}

// Ties a letter to a button and an operation: the button's enabled state decides whether the key
// may run the operation at all.
struct KeyCommand {
    char key;
    tk::BevelButton* Mainwin::*button;
    void (Mainwin::*operation)();
};

// The window's single keys, in the order they are tested.
constexpr KeyCommand WindowKeys[] = {
    {'S', &Mainwin::bStay, &Mainwin::mStay},         {'H', &Mainwin::bHit, &Mainwin::mHit},
    {'B', &Mainwin::bPlaceBet, &Mainwin::mPlaceBet}, {'W', &Mainwin::bWalkAway, &Mainwin::mWalkAway},
    {'D', &Mainwin::bDouble, &Mainwin::mDouble},     {'T', &Mainwin::bSplit, &Mainwin::mSplit},
    {'N', &Mainwin::bNewGame, &Mainwin::newgame},    {'R', &Mainwin::bSurrender, &Mainwin::mSurrender},
};

// item is an accessor that can return null, so Event_EnableMenuItems checks its result before use.
struct MenuMirror {
    tk::MenuItem* (Mainwin::*item)();
    tk::BevelButton* Mainwin::*button;
};

// Each Game item follows the enabled state of its button.
constexpr MenuMirror GameItems[] = {
    {&Mainwin::GameSurrenderHand, &Mainwin::bSurrender}, {&Mainwin::GameShortcutsHit, &Mainwin::bHit},
    {&Mainwin::GameShortcutsStand, &Mainwin::bStay},     {&Mainwin::GameShortcutsDouble, &Mainwin::bDouble},
    {&Mainwin::GameShortcutsSplit, &Mainwin::bSplit},    {&Mainwin::GameShortcutsPlaceBet, &Mainwin::bPlaceBet},
};

}  // namespace

void Mainwin::bPlaceBet_Action() { mPlaceBet(); }
void Mainwin::bHit_Action() { mHit(); }
void Mainwin::bStay_Action() { mStay(); }
void Mainwin::bDouble_Action() { mDouble(); }
void Mainwin::bSplit_Action() { mSplit(); }
void Mainwin::bSurrender_Action() { mSurrender(); }
void Mainwin::bNewGame_Action() { newgame(); }
void Mainwin::bWalkAway_Action() { mWalkAway(); }
void Mainwin::bShowHighScores_Action() { showhighscoreswin(); }
void Mainwin::bSettings_Action() { prefswin(*this).Show(); }
void Mainwin::bHelp_Action() { helpwin().Show(); }

// Each name string is matched to a menu item exactly as written, and the handler bound to it
// returns the bool of the _Action method.
void Mainwin::AddMenuHandlers() {
    const std::pair<const char*, bool (Mainwin::*)()> handlers[] = {
        {"GameShortcutsHit", &Mainwin::_GameShortcutsHit_Action},
        {"GameShortcutsStand", &Mainwin::_GameShortcutsStand_Action},
        {"GameShortcutsDouble", &Mainwin::_GameShortcutsDouble_Action},
        {"GameShortcutsSplit", &Mainwin::_GameShortcutsSplit_Action},
        {"GameShortcutsPlaceBet", &Mainwin::_GameShortcutsPlaceBet_Action},
        {"FileNewGame", &Mainwin::_FileNewGame_Action},
        {"FIleClose", &Mainwin::_FIleClose_Action},
        {"GameWalkAway", &Mainwin::_GameWalkAway_Action},
        {"About", &Mainwin::_About_Action},
        {"HelpTavrellHelp", &Mainwin::_HelpTavrellHelp_Action},
        {"FileViewHighScores", &Mainwin::_FileViewHighScores_Action},
        {"GameSurrenderHand", &Mainwin::_GameSurrenderHand_Action},
    };
    for (const auto& [name, handler] : handlers) {
        // The init-capture copies the member-function pointer into the lambda, because a
        // structured binding cannot be named in a lambda capture before C++20.
        addMenuHandler(name, [this, handler = handler] { return (this->*handler)(); });
    }
}

// Every menu handler in this file runs its operation and then returns false.
bool Mainwin::_GameShortcutsHit_Action() {
    mHit();
    return false;
}

bool Mainwin::_GameShortcutsStand_Action() {
    mStay();
    return false;
}

bool Mainwin::_GameShortcutsDouble_Action() {
    mDouble();
    return false;
}

bool Mainwin::_GameShortcutsSplit_Action() {
    mSplit();
    return false;
}

bool Mainwin::_GameShortcutsPlaceBet_Action() {
    mPlaceBet();
    return false;
}

bool Mainwin::_FileNewGame_Action() {
    newgame();
    return false;
}

bool Mainwin::_FIleClose_Action() {
    Close();
    return false;
}

// Walk Away from the menu is ignored while a card slides, the same as the single keys, which
// Event_KeyDown drops while sliding.
bool Mainwin::_GameWalkAway_Action() {
    if (!cardSliding(*this)) mWalkAway();
    return false;
}

bool Mainwin::_About_Action() {
    info().Show();
    return false;
}

bool Mainwin::_HelpTavrellHelp_Action() {
    helpwin().Show();
    return false;
}

bool Mainwin::_FileViewHighScores_Action() {
    showhighscoreswin();
    return false;
}

// Surrender from the menu has the same sliding guard as Walk Away.
bool Mainwin::_GameSurrenderHand_Action() {
    if (!cardSliding(*this)) mSurrender();
    return false;
}

void Mainwin::Event_EnableMenuItems() {
    if (!walkedaway) {
        // The Walk Away item is enabled here only while the current game has not been walked away
        // from; this method never disables it.
        if (auto* item = GameWalkAway()) item->Enable();
    }
    for (const auto& [item, button] : GameItems) {
        // Each Game item copies its button's enabled state, so whatever disables a button also
        // greys out its menu twin at the next menu update.
        if (auto* menuItem = (this->*item)()) menuItem->setEnabled((this->*button)->enabled());
    }
}

// Activating the window puts the focus back in the bet field, since no panel button takes it.
void Mainwin::Event_Activate() { betplaced->setFocus(); }

bool Mainwin::Event_KeyDown(const std::string& key) {
    // While a card slides, or while key play is off, no key is handled and the method returns
    // false.
    if (cardSliding(*this) || !PlayUsingKeys) return false;
    for (const auto& [letter, button, operation] : WindowKeys) {
        // The first letter that matches ends the search. With bStay enabled, 's' runs mStay and
        // returns true; with bStay disabled it beeps and returns false.
        if (!isKey(key, letter)) continue;
        if (!(this->*button)->enabled()) {
            app().platform().beep();
            return false;
        }
        (this->*operation)();
        return true;
    }
    if (tk::isReturnKey(key)) return returnKey(*this);
    return false;
}

bool Mainwin::betplaced_KeyDown(const std::string& key) {
    // Only W, N, B and Return act in the bet field. Every other key returns false.
    if (!PlayUsingKeys) return false;
    if (isKey(key, 'W')) {
        mWalkAway();
        return true;
    }
    if (isKey(key, 'N')) {
        newgame();
        return true;
    }
    if (isKey(key, 'B')) {
        mPlaceBet();
        return true;
    }
    if (tk::isReturnKey(key)) return returnKey(*this);
    return false;
}

}  // namespace tavrell
