// The menu bar: every entry in order, and the one bar shared per application.
#include "shell/Menu.h"
#include "shell/app.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrell::test {
namespace {

using Role = tk::MenuItem::Role;

// One expected bar entry. name is what find() looks up, text "-" marks a separator, and role is
// the platform role the item takes.
struct Entry {
    const char* name;
    const char* text;
    const char* shortcut;
    bool autoEnable;
    Role role;
    const char* parent;   // empty: on the bar itself
};

// The rows follow the order entriesInOrder walks: each top-level menu, then its items. That gives
// 39 rows: File with 7 items, Edit with 10, Game with 9 and Help with 9. The separators'
// autoEnable flags are not uniform, and each is pinned as it is.
const Entry expectedEntries[] = {
    {"UntitledMenu9", "File", "", false, Role::Normal, ""},
    {"FileNewGame", "New Game", "Cmd+N", true, Role::Normal, "UntitledMenu9"},
    {"UntitledMenu12", "-", "", true, Role::Normal, "UntitledMenu9"},
    {"FileClose", "Close", "Cmd+W", true, Role::Normal, "UntitledMenu9"},
    {"UntitledMenu11", "-", "", true, Role::Normal, "UntitledMenu9"},
    {"FileViewHighscores", "View Highscores...", "", true, Role::Normal, "UntitledMenu9"},
    {"UntitledMenu10", "-", "", false, Role::Normal, "UntitledMenu9"},
    {"FileQuit", "Quit", "Cmd+Q", true, Role::Quit, "UntitledMenu9"},
    {"UntitledMenu5", "Edit", "", false, Role::Normal, ""},
    {"EditUndo", "Undo", "Cmd+Z", false, Role::Undo, "UntitledMenu5"},
    {"UntitledMenu8", "-", "", false, Role::Normal, "UntitledMenu5"},
    {"EditCut", "Cut", "Cmd+X", false, Role::Cut, "UntitledMenu5"},
    {"EditCopy", "Copy", "Cmd+C", false, Role::Copy, "UntitledMenu5"},
    {"EditPaste", "Paste", "Cmd+V", false, Role::Paste, "UntitledMenu5"},
    {"EditClear", "Clear", "", false, Role::Clear, "UntitledMenu5"},
    {"UntitledMenu7", "-", "", true, Role::Normal, "UntitledMenu5"},
    {"EditSelectAll", "Select All", "Cmd+A", true, Role::SelectAll, "UntitledMenu5"},
    {"UntitledMenu6", "-", "", false, Role::Normal, "UntitledMenu5"},
    {"EditPreferences", "Preferences...", "Cmd+,", true, Role::Preferences, "UntitledMenu5"},
    {"GameShortcutsMenu", "Game", "", false, Role::Normal, ""},
    {"GameShortcutsPlaceBet", "Place Bet", "Cmd+B", false, Role::Normal, "GameShortcutsMenu"},
    {"UntitledMenu4", "-", "", true, Role::Normal, "GameShortcutsMenu"},
    {"GameShortcutsHit", "Hit", "Cmd+H", false, Role::Normal, "GameShortcutsMenu"},
    {"GameShortcutsStand", "Stand", "Cmd+S", false, Role::Normal, "GameShortcutsMenu"},
    {"GameShortcutsDouble", "Double", "Cmd+D", false, Role::Normal, "GameShortcutsMenu"},
    {"GameShortcutsSplit", "Split", "Cmd+T", false, Role::Normal, "GameShortcutsMenu"},
    {"GameSurrenderHand", "Surrender Hand", "Cmd+R", false, Role::Normal, "GameShortcutsMenu"},
    {"UntitledSeparator", "-", "", true, Role::Normal, "GameShortcutsMenu"},
    {"GameWalkAway", "Walk Away", "Cmd+Option+W", false, Role::Normal, "GameShortcutsMenu"},
    {"UntitledMenu0", "Help", "", false, Role::Normal, ""},
    {"HelpTavrellHelp", "Tavrell Help", "Cmd+?", true, Role::Normal, "UntitledMenu0"},
    {"UntitledMenu3", "-", "", true, Role::Normal, "UntitledMenu0"},
    {"HelpHushGroveOnline", "Hushgrove Online...", "", true, Role::Normal, "UntitledMenu0"},
    {"HELPHowToRegister", "How To Donate...", "", true, Role::Normal, "UntitledMenu0"},
    {"UntitledMenu2", "-", "", true, Role::Normal, "UntitledMenu0"},
    {"HelpSubmitAQuestion", "Submit A Question...", "", true, Role::Normal, "UntitledMenu0"},
    {"UntitledMenu1", "-", "", true, Role::Normal, "UntitledMenu0"},
    {"HelpCheckForUpdates", "Check For Updates...", "", true, Role::Normal, "UntitledMenu0"},
    {"About", "About Tavrell", "", true, Role::About, "UntitledMenu0"},
};

// The bar's entries as a reader meets them: each menu, then its entries.
std::vector<const tk::MenuItem*> entriesInOrder(const tk::MenuBar& bar) {
    // Walks only two levels, the menus and their direct children. The test's check that an entry
    // with children has no parent keeps this walk from missing deeper entries.
    std::vector<const tk::MenuItem*> entries;
    for (const auto& menu : bar.menus()) {
        entries.push_back(menu.get());
        for (const auto& item : menu->children()) entries.push_back(item.get());
    }
    return entries;
}

TEST(MenuBar, HoldsEveryEntryInOrder) {
    const Menu bar;
    const auto entries = entriesInOrder(bar);
    // ASSERT stops the test on a count mismatch, so indexing expectedEntries by the entry index
    // below stays in range.
    ASSERT_EQ(std::size(expectedEntries), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& expected = expectedEntries[i];
        const tk::MenuItem& entry = *entries[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(expected.name, entry.name());
        EXPECT_EQ(expected.text, entry.text());
        EXPECT_EQ(expected.shortcut, entry.shortcut());
        EXPECT_EQ(expected.autoEnable, entry.autoEnable());
        EXPECT_EQ(expected.role, entry.role());
        // Top-level menus have a null parent, which is compared as the empty parent name the table
        // uses for them.
        EXPECT_EQ(expected.parent, entry.parent() ? entry.parent()->name() : std::string());
        // An entry with children must sit on the bar itself, so menus never nest.
        EXPECT_TRUE(entry.children().empty() || !entry.parent());
        // find must return this exact object and not just an equal one, so a name that occurred
        // twice would fail here for one of its entries.
        EXPECT_EQ(&entry, bar.find(expected.name));
    }
}

// Menu::shared hands out one bar per application. Two calls within an application give the same
// pointer. Destroying the application and making another gives a new bar, and a change made to the
// old bar does not carry over.
TEST(MenuBar, IsSharedWithinAnApplicationAndNewInTheNext) {
    ScriptedPlatform platform;
    VirtualClock clock;
    // The optional lets the test destroy the application in place and build the next one. The
    // first application must be reset before the second is made.
    std::optional<app> application;
    application.emplace(platform, clock);
    const auto first = Menu::shared();
    EXPECT_EQ(first, Menu::shared());
    // If the next application reused this bar or copied its state, the enabled check at the end
    // would fail.
    first->find("GameWalkAway")->setEnabled(false);
    application.reset();

    application.emplace(platform, clock);
    const auto next = Menu::shared();
    // first still owns the old bar, so its memory cannot be reused at the same address, and
    // inequality really means a new bar.
    EXPECT_NE(first, next);
    EXPECT_TRUE(next->find("GameWalkAway")->enabled());
}

}  // namespace
}  // namespace tavrell::test
