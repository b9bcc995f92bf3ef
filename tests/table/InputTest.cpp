// Keys, buttons and menu commands: which operation each one reaches in which
// state, what it refuses with a beep, and the Game menu mirroring the buttons.
#include "tests/support/Keys.h"
#include "tests/table/TableFixture.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tavrell::test {
namespace {

using Button = tk::BevelButton* Mainwin::*;

// A row's name as a test name: letters and digits, the rest as underscores.
std::string testName(const std::string& name) {
    // For example "h takes a card" becomes "h_takes_a_card", since a parameterised test name takes
    // only letters, digits and underscores; the cast to unsigned char keeps std::isalnum defined
    // for chars above 127.
    std::string result = name;
    for (char& c : result) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return result;
}

// A table between rounds with a bet of 10 typed and every play button off;
// each operation then leaves a mark of its own, which operationRun() reads.
struct InputFixture : TableFixture {
    // w points at the fixture's table once prepare has run; logStart is the log size at that
    // moment, so operationRun searches only the entries the case itself wrote.
    Mainwin* w = nullptr;
    std::size_t logStart = 0;

    void prepare(const std::vector<Button>& enabled, bool keysOn, bool sliding) {
        // Every dialog closes as soon as it opens, so New Game runs to its end without waiting,
        // while its modal still lands in the log where operationRun finds it.
        platform.onModal = [](tk::Window& dialog, tk::Window&) { dialog.Close(); };
        w = &table();
        w->activated();
        w->betplaced->setEnabled(true);
        w->betplaced->setText("10");
        // Each of the eight buttons is on exactly when the row lists it, so no button state
        // carries over from the table's own setup.
        for (Button button : {&Mainwin::bPlaceBet, &Mainwin::bHit, &Mainwin::bStay, &Mainwin::bDouble,
                              &Mainwin::bSplit, &Mainwin::bSurrender, &Mainwin::bNewGame, &Mainwin::bWalkAway}) {
            (w->*button)->setEnabled(std::find(enabled.begin(), enabled.end(), button) != enabled.end());
        }
        w->PlayUsingKeys = keysOn;
        // A running CardSlidingTimer stands for a card still sliding, the state in which most
        // inputs are held back.
        if (sliding) w->CardSlidingTimer->setMode(tk::Timer::Multiple);
        logStart = platform.log.size();
        platform.beeps = 0;
    }

    // Reads the marks in a fixed order and returns the first found; a New Game shows by its modal,
    // a walk-away by "Game Over", and "mHit" comes last, as a card in slot 1 of the player's hand,
    // because the operations checked before it may also have dealt one. "" means nothing ran.
    std::string operationRun() const {
        const bool modal = std::any_of(platform.log.begin() + static_cast<long>(logStart), platform.log.end(),
                                       [](const std::string& entry) { return entry.starts_with("modal: "); });
        if (modal) return "newgame";
        if (w->comptotaltext->text() == "Game Over") return "mWalkAway";
        if (w->doubled) return "mDouble";
        if (w->PlayerHasSplit) return "mSplit";
        if (w->pSurrendered) return "mSurrender";
        if (w->PlayerStopped) return "mStay";
        if (w->shrinktimer->mode() != tk::Timer::Off) return "mPlaceBet";
        if (w->PlayerCard[1] != 0) return "mHit";
        return "";
    }
};

// key is the text handed to Event_KeyDown, used its expected return value, operation the expected
// operationRun() result and beeps the expected number of beeps.
struct WindowKeyRow {
    const char* name;
    const char* key;
    std::vector<Button> enabled;
    bool keysOn;
    bool sliding;
    const char* operation;
    int beeps;
    bool used;
};

// With keys on, a key whose button is disabled returns false with one beep, while keys off, a
// sliding card or a key with no button stay silent. Return and Enter ("\r" and "\x03") take Place
// Bet when it is enabled and Hit otherwise; upper and lower case act alike.
const WindowKeyRow WindowKeyRows[] = {
    {"h takes a card", "h", {&Mainwin::bHit}, true, false, "mHit", 0, true},
    {"H is the same key", "H", {&Mainwin::bHit}, true, false, "mHit", 0, true},
    {"h with Hit disabled beeps", "h", {}, true, false, "", 1, false},
    {"s stands", "s", {&Mainwin::bStay}, true, false, "mStay", 0, true},
    {"S stands", "S", {&Mainwin::bStay}, true, false, "mStay", 0, true},
    {"b places the bet", "b", {&Mainwin::bPlaceBet}, true, false, "mPlaceBet", 0, true},
    {"w walks away", "w", {&Mainwin::bWalkAway}, true, false, "mWalkAway", 0, true},
    {"W with Walk Away disabled beeps", "W", {}, true, false, "", 1, false},
    {"d doubles", "d", {&Mainwin::bDouble}, true, false, "mDouble", 0, true},
    {"t splits", "t", {&Mainwin::bSplit}, true, false, "mSplit", 0, true},
    {"n starts a new game", "n", {&Mainwin::bNewGame}, true, false, "newgame", 0, true},
    {"r surrenders", "r", {&Mainwin::bSurrender}, true, false, "mSurrender", 0, true},
    {"R with Surrender disabled beeps", "R", {}, true, false, "", 1, false},
    {"Return places the bet first", "\r", {&Mainwin::bPlaceBet, &Mainwin::bHit}, true, false, "mPlaceBet", 0, true},
    {"Return takes a card without a bet to place", "\r", {&Mainwin::bHit}, true, false, "mHit", 0, true},
    {"Enter likewise", "\x03", {&Mainwin::bHit}, true, false, "mHit", 0, true},
    {"Return with neither is silent", "\r", {}, true, false, "", 0, false},
    {"another key", "x", {&Mainwin::bHit}, true, false, "", 0, false},
    {"keys off", "h", {&Mainwin::bHit}, false, false, "", 0, false},
    {"keys off, Return", "\r", {&Mainwin::bPlaceBet}, false, false, "", 0, false},
    {"keys off, a disabled key does not beep", "h", {}, false, false, "", 0, false},
    {"a sliding card swallows keys", "h", {&Mainwin::bHit}, true, true, "", 0, false},
    {"a sliding card swallows a disabled key silently", "s", {}, true, true, "", 0, false},
    {"a sliding card swallows Return", "\r", {&Mainwin::bPlaceBet}, true, true, "", 0, false},
};

// Each row of the table becomes its own test, read back through GetParam().
struct WindowKeys : InputFixture, ::testing::WithParamInterface<WindowKeyRow> {};

TEST_P(WindowKeys, ReachTheirOperation) {
    const auto& row = GetParam();
    prepare(row.enabled, row.keysOn, row.sliding);
    EXPECT_EQ(row.used, w->Event_KeyDown(row.key));
    EXPECT_EQ(row.operation, operationRun());
    EXPECT_EQ(row.beeps, platform.beeps);
}

// The row names, made safe by testName, become the test names.
INSTANTIATE_TEST_SUITE_P(Table, WindowKeys, ::testing::ValuesIn(WindowKeyRows),
                         [](const auto& info) { return testName(info.param.name); });

struct BetFieldKeyRow {
    const char* name;
    const char* key;
    std::vector<Button> enabled;
    bool keysOn;
    bool sliding;
    const char* operation;
    bool used;
    const char* fieldText;   // checked when no operation ran
};

// In the bet field w, N and b act whatever the buttons say, b even while a card slides, and Return
// and Enter keep their window meaning. Other keys go to the field: a digit appends to "10", h
// leaves it as it is, and with keys off only digits still type.
const BetFieldKeyRow BetFieldKeyRows[] = {
    {"w walks away whatever the button", "w", {}, true, false, "mWalkAway", true, ""},
    {"N starts a new game", "N", {}, true, false, "newgame", true, ""},
    {"b places the bet whatever the button", "b", {}, true, false, "mPlaceBet", true, ""},
    {"B while a card slides still places it", "B", {}, true, true, "mPlaceBet", true, ""},
    {"Return places the bet", "\r", {&Mainwin::bPlaceBet}, true, false, "mPlaceBet", true, ""},
    {"Enter takes a card without a bet to place", "\x03", {&Mainwin::bHit}, true, false, "mHit", true, ""},
    {"Return with neither does nothing", "\r", {}, true, false, "", false, "10"},
    {"a digit goes into the field", "5", {&Mainwin::bPlaceBet}, true, false, "", false, "105"},
    {"h is no key of the field and no digit", "h", {&Mainwin::bHit}, true, false, "", false, "10"},
    {"keys off, b does nothing", "b", {&Mainwin::bPlaceBet}, false, false, "", false, "10"},
    {"keys off, a digit still types", "7", {}, false, false, "", false, "107"},
};

struct BetFieldKeys : InputFixture, ::testing::WithParamInterface<BetFieldKeyRow> {};

TEST_P(BetFieldKeys, ReachTheirOperationOrTheField) {
    const auto& row = GetParam();
    prepare(row.enabled, row.keysOn, row.sliding);
    // These keys go through pressKey with the bet field focused, where the window rows call
    // Event_KeyDown directly.
    w->betplaced->setFocus();
    ASSERT_EQ(w->betplaced, w->focus());
    EXPECT_EQ(row.used, pressKey(*w, row.key));
    EXPECT_EQ(row.operation, operationRun());
    if (std::string(row.operation).empty()) {
        EXPECT_EQ(row.fieldText, w->betplaced->text());
    }
    // No row typed into the bet field expects a beep.
    EXPECT_EQ(0, platform.beeps);
}

INSTANTIATE_TEST_SUITE_P(Table, BetFieldKeys, ::testing::ValuesIn(BetFieldKeyRows),
                         [](const auto& info) { return testName(info.param.name); });

// walkedaway is set on the table before the command, since the Walk Away item follows it rather
// than its button.
struct MenuCommandRow {
    const char* name;
    const char* item;
    std::vector<Button> enabled;
    bool walkedaway;
    bool sliding;
    const char* operation;
};

// Most items run only while their button is enabled. Walk Away runs only while a game runs,
// whatever its button says, and Surrender and Walk Away do nothing while a card slides.
const MenuCommandRow MenuCommandRows[] = {
    {"Hit", "GameShortcutsHit", {&Mainwin::bHit}, true, false, "mHit"},
    {"Hit disabled with its button", "GameShortcutsHit", {}, true, false, ""},
    {"Stand", "GameShortcutsStand", {&Mainwin::bStay}, true, false, "mStay"},
    {"Double", "GameShortcutsDouble", {&Mainwin::bDouble}, true, false, "mDouble"},
    {"Split", "GameShortcutsSplit", {&Mainwin::bSplit}, true, false, "mSplit"},
    {"Place Bet", "GameShortcutsPlaceBet", {&Mainwin::bPlaceBet}, true, false, "mPlaceBet"},
    {"Place Bet disabled with its button", "GameShortcutsPlaceBet", {&Mainwin::bHit}, true, false, ""},
    {"Surrender", "GameSurrenderHand", {&Mainwin::bSurrender}, true, false, "mSurrender"},
    {"Surrender waits for a sliding card", "GameSurrenderHand", {&Mainwin::bSurrender}, true, true, ""},
    {"Walk Away while a game runs", "GameWalkAway", {}, false, false, "mWalkAway"},
    {"Walk Away without a game", "GameWalkAway", {&Mainwin::bWalkAway}, true, false, ""},
    {"Walk Away waits for a sliding card", "GameWalkAway", {}, false, true, ""},
    {"New Game", "FileNewGame", {}, true, false, "newgame"},
};

struct MenuCommands : InputFixture, ::testing::WithParamInterface<MenuCommandRow> {};

TEST_P(MenuCommands, ReachTheirOperationWhileTheirItemIsEnabled) {
    const auto& row = GetParam();
    prepare(row.enabled, true, row.sliding);
    // Set after prepare, which leaves walkedaway as it finds it.
    w->walkedaway = row.walkedaway;
    application.chooseMenuItem(row.item);
    EXPECT_EQ(row.operation, operationRun());
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCommands, ::testing::ValuesIn(MenuCommandRows),
                         [](const auto& info) { return testName(info.param.name); });

struct ButtonRow {
    Button button;
    const char* operation;
};

const ButtonRow ButtonRows[] = {
    {&Mainwin::bPlaceBet, "mPlaceBet"}, {&Mainwin::bHit, "mHit"},         {&Mainwin::bStay, "mStay"},
    {&Mainwin::bDouble, "mDouble"},     {&Mainwin::bSplit, "mSplit"},     {&Mainwin::bSurrender, "mSurrender"},
    {&Mainwin::bNewGame, "newgame"},    {&Mainwin::bWalkAway, "mWalkAway"},
};

struct Buttons : InputFixture, ::testing::WithParamInterface<ButtonRow> {};

// Each button is the only one enabled, and pushing it must reach its own operation.
TEST_P(Buttons, CallTheirOperation) {
    prepare({GetParam().button}, true, false);
    (w->*GetParam().button)->push();
    EXPECT_EQ(GetParam().operation, operationRun());
}

// The expected operation serves as the test name, as every row's operation differs.
INSTANTIATE_TEST_SUITE_P(Table, Buttons, ::testing::ValuesIn(ButtonRows),
                         [](const auto& info) { return std::string(info.param.operation); });

using InputTest = InputFixture;

// For four sets of enabled buttons, each with and without a running game, the six mirrored items
// must match their button's enabled state, and Walk Away must be enabled exactly while a game
// runs.
TEST_F(InputTest, TheGameMenuMirrorsTheButtons) {
    const std::pair<tk::MenuItem* (Mainwin::*)(), Button> mirror[] = {
        {&Mainwin::GameSurrenderHand, &Mainwin::bSurrender}, {&Mainwin::GameShortcutsHit, &Mainwin::bHit},
        {&Mainwin::GameShortcutsStand, &Mainwin::bStay},     {&Mainwin::GameShortcutsDouble, &Mainwin::bDouble},
        {&Mainwin::GameShortcutsSplit, &Mainwin::bSplit},    {&Mainwin::GameShortcutsPlaceBet, &Mainwin::bPlaceBet},
    };
    const std::vector<std::vector<Button>> states = {
        {},
        {&Mainwin::bHit, &Mainwin::bStay, &Mainwin::bDouble, &Mainwin::bSurrender},
        {&Mainwin::bPlaceBet, &Mainwin::bWalkAway},
        {&Mainwin::bSplit, &Mainwin::bHit},
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (const bool walkedaway : {true, false}) {
            SCOPED_TRACE(testing::Message() << "state " << i << ", walkedaway " << walkedaway);
            prepare(states[i], true, false);
            w->walkedaway = walkedaway;
            // The items are compared only after enableMenuItems has set their state from the
            // table.
            application.enableMenuItems();
            for (const auto& entry : mirror) {
                const tk::MenuItem* item = (w->*entry.first)();
                EXPECT_EQ((w->*entry.second)->enabled(), item->enabled()) << item->name();
            }
            EXPECT_EQ(!walkedaway, w->GameWalkAway()->enabled());
        }
    }
}

TEST_F(InputTest, ActivatingTheTablePutsTheFocusInTheBetField) {
    prepare({}, true, false);
    // The focus is cleared first, so only activated() can have put it back in the bet field.
    w->setFocusControl(nullptr);
    w->activated();
    EXPECT_EQ(w->betplaced, w->focus());
}

TEST_F(InputTest, FileCloseClosesTheTableAndQuitsOnce) {
    prepare({}, true, false);
    application.chooseMenuItem("FileClose");
    EXPECT_TRUE(w->isClosed());
    // platform.quits counts quit requests; closing the table must make exactly one.
    EXPECT_EQ(1, platform.quits);
}

TEST_F(InputTest, EveryMenuHandlerReturnsFalse) {
    prepare({}, true, false);
    for (const char* name : {"GameShortcutsHit", "GameShortcutsStand", "GameShortcutsDouble", "GameShortcutsSplit",
                             "GameShortcutsPlaceBet", "GameWalkAway", "GameSurrenderHand"}) {
        SCOPED_TRACE(name);
        bool result = true;
        w->CardSlidingTimer->setMode(tk::Timer::Multiple);   // keeps the commands from changing the table
        // result starts true, so a false in it can only come from the handler; the assertion stops
        // the case when the handler cannot be run.
        ASSERT_TRUE(w->runMenuHandler(name, result));
        EXPECT_FALSE(result);
    }
    // These handlers are only checked to exist, not run.
    for (const char* name : {"FileViewHighscores", "FileNewGame", "About", "HelpTavrellHelp", "FileClose"}) {
        EXPECT_TRUE(w->hasMenuHandler(name)) << name;
    }
}

}  // namespace
}  // namespace tavrell::test
