// The menu bar's entries, built in the order they appear.
#include "shell/Menu.h"

#include "shell/app.h"

namespace tavrell {

using Role = tk::MenuItem::Role;

// Each call appends one top-level menu, so this order is the bar's left-to-right order; each runs
// once, since a second call would append a duplicate menu.
Menu::Menu() {
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

// Builds nothing itself: the bar comes from the running application.
std::shared_ptr<tk::MenuBar> Menu::shared() { return App().sharedMenu(); }

// A top-level entry with no shortcut and automatic enabling off; its name is the key that addItem
// and addSeparator later pass to child(), so a menu must be added before its entries.
void Menu::addMenu(std::string name, std::string text) {
    append(std::make_unique<tk::MenuItem>(std::move(name), std::move(text), "", false));
}

// The menu argument must match a name already given to addMenu; the role is Normal unless the
// caller names one.
void Menu::addItem(const std::string& menu, std::string name, std::string text, std::string shortcut,
                   bool autoEnable, Role role) {
    child(menu)->append(
        std::make_unique<tk::MenuItem>(std::move(name), std::move(text), std::move(shortcut), autoEnable, role));
}

// A separator is an ordinary item whose text is "-"; each still needs a name of its own, and its
// autoEnable flag is passed through as given.
void Menu::addSeparator(const std::string& menu, std::string name, bool autoEnable) {
    child(menu)->append(std::make_unique<tk::MenuItem>(std::move(name), "-", "", autoEnable));
}

void Menu::Untitled1() {
    const std::string file = "UntitledMenu9";
    addMenu(file, "File");
    // The names, not the texts, are what handlers and the table window look up, so changing a name
    // here means changing it wherever it is bound.
    addItem(file, "FileNewGame", "New Game", "Cmd+N", true);
    addSeparator(file, "UntitledMenu12", true);
    addItem(file, "FileClose", "Close", "Cmd+W", true);
    addSeparator(file, "UntitledMenu11", true);
    addItem(file, "FileViewHighscores", "View Highscores...", "", true);
    addSeparator(file, "UntitledMenu10", false);
    addItem(file, "FileQuit", "Quit", "Cmd+Q", true, Role::Quit);
}

// The text items stay disabled unless a focused text field enables them.
void Menu::Untitled2() {
    const std::string edit = "UntitledMenu5";
    addMenu(edit, "Edit");
    addItem(edit, "EditUndo", "Undo", "Cmd+Z", false, Role::Undo);
    addSeparator(edit, "UntitledMenu8", false);
    addItem(edit, "EditCut", "Cut", "Cmd+X", false, Role::Cut);
    addItem(edit, "EditCopy", "Copy", "Cmd+C", false, Role::Copy);
    addItem(edit, "EditPaste", "Paste", "Cmd+V", false, Role::Paste);
    addItem(edit, "EditClear", "Clear", "", false, Role::Clear);
    addSeparator(edit, "UntitledMenu7", true);
    addItem(edit, "EditSelectAll", "Select All", "Cmd+A", true, Role::SelectAll);
    addSeparator(edit, "UntitledMenu6", false);
    addItem(edit, "EditPreferences", "Preferences...", "Cmd+,", true, Role::Preferences);
}

// The game items start disabled; the table window enables those its buttons allow.
void Menu::Untitled3() {
    const std::string game = "GameShortcutsMenu";
    addMenu(game, "Game");
    addItem(game, "GameShortcutsPlaceBet", "Place Bet", "Cmd+B", false);
    addSeparator(game, "UntitledMenu4", true);
    addItem(game, "GameShortcutsHit", "Hit", "Cmd+H", false);
    addItem(game, "GameShortcutsStand", "Stand", "Cmd+S", false);
    addItem(game, "GameShortcutsDouble", "Double", "Cmd+D", false);
    addItem(game, "GameShortcutsSplit", "Split", "Cmd+T", false);
    addItem(game, "GameSurrenderHand", "Surrender Hand", "Cmd+R", false);
    addSeparator(game, "UntitledSeparator", true);
    // Walk Away adds Option to Close's Cmd+W, so the two stay distinct keys.
    addItem(game, "GameWalkAway", "Walk Away", "Cmd+Option+W", false);
}

void Menu::Untitled4() {
    const std::string help = "UntitledMenu0";
    addMenu(help, "Help");
    addItem(help, "HelpTavrellHelp", "Tavrell Help", "Cmd+?", true);
    addSeparator(help, "UntitledMenu3", true);
    addItem(help, "HelpHushGroveOnline", "Hushgrove Online...", "", true);
    // HELPHowToRegister keeps its letter case as written, and a handler bound to it must spell it
    // the same, though its text speaks of donating.
    addItem(help, "HELPHowToRegister", "How To Donate...", "", true);
    addSeparator(help, "UntitledMenu2", true);
    addItem(help, "HelpSubmitAQuestion", "Submit A Question...", "", true);
    addSeparator(help, "UntitledMenu1", true);
    addItem(help, "HelpCheckForUpdates", "Check For Updates...", "", true);
    // About closes the Help menu and is the only item here whose role is not Normal.
    addItem(help, "About", "About Tavrell", "", true, Role::About);
}

}  // namespace tavrell
