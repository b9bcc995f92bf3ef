// The toolkit's own rules: timers on the virtual clock, menu binding and
// dispatch, edge locks, focus and key routing, window lifetime.
#include "tests/support/Keys.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Numbers.h"

#include <gtest/gtest.h>

namespace tavrell::test {
namespace {

class Probe : public tk::Window {
public:
    Probe() {
        setTitle("Probe");
        setHeight(302);
    }
    std::vector<std::string> events;
    void Event_Open() override { events.push_back("open"); }
    void Event_Close() override { events.push_back("close"); }
    bool Event_KeyDown(const std::string& key) override {
        events.push_back("key " + key);
        return key == "h";
    }
};

struct ToolkitTest : ::testing::Test {
    ScriptedPlatform platform;
    VirtualClock clock;
    tk::Application application{platform, clock};
};

TEST_F(ToolkitTest, TimersFireInTimeOrderThenCreationOrder) {
    auto& window = tk::openWindow<Probe>();
    std::vector<std::string> fired;
    auto& slow = window.add<tk::Timer>("slow");
    auto& fastA = window.add<tk::Timer>("fastA");
    auto& fastB = window.add<tk::Timer>("fastB");
    for (auto* timer : {&slow, &fastA, &fastB}) {
        timer->onAction = [&fired, timer] { fired.push_back(timer->name()); };
    }
    slow.setPeriod(30);
    fastB.setPeriod(10);
    fastA.setPeriod(10);
    slow.setMode(1);
    fastB.setMode(1);
    fastA.setMode(1);
    clock.advance(100);
    EXPECT_EQ((std::vector<std::string>{"fastA", "fastB", "slow"}), fired);
}

TEST_F(ToolkitTest, SingleTimerReadsOffInItsHandlerAndMayRearm) {
    auto& window = tk::openWindow<Probe>();
    auto& timer = window.add<tk::Timer>("t");
    timer.setPeriod(20);
    int ticks = 0;
    timer.onAction = [&] {
        EXPECT_EQ(tk::Timer::Off, timer.mode());
        if (++ticks < 3) timer.setMode(1);
    };
    timer.setMode(1);
    clock.advance(1000);
    EXPECT_EQ(3, ticks);
    EXPECT_EQ(60 + 940, clock.now());
}

TEST_F(ToolkitTest, RepeatingTimerThatStopsItselfFiresNoMore) {
    auto& window = tk::openWindow<Probe>();
    auto& timer = window.add<tk::Timer>("t");
    timer.setPeriod(5);
    int ticks = 0;
    timer.onAction = [&] {
        if (++ticks == 4) timer.setMode(0);
    };
    timer.setMode(2);
    clock.advance(1000);
    EXPECT_EQ(4, ticks);
    EXPECT_EQ(0, clock.armedCount());
}

TEST_F(ToolkitTest, MenuHandlersBindWithoutRegardToCaseFrontWindowFirst) {
    auto bar = std::make_shared<tk::MenuBar>();
    auto& file = bar->append(std::make_unique<tk::MenuItem>("UntitledMenu9", "File", "", false));
    file.append(std::make_unique<tk::MenuItem>("FileClose", "Close", "Cmd+W", true));
    file.append(std::make_unique<tk::MenuItem>("HelpCheckForUpdates", "Check For Updates...", "", true));
    file.append(std::make_unique<tk::MenuItem>("GameShortcutsHit", "Hit", "Cmd+H", false));
    application.setMenuBar(bar);
    std::vector<std::string> ran;
    application.addMenuHandler("helpCheckForUpdates", [&] { ran.push_back("app check"); return false; });
    application.addMenuHandler("FileClose", [&] { ran.push_back("app close"); return false; });
    auto& window = tk::openWindow<Probe>();
    window.addMenuHandler("FIleClose", [&] { ran.push_back("window close"); return false; });
    window.addMenuHandler("GameShortcutsHit", [&] { ran.push_back("hit"); return false; });

    EXPECT_TRUE(application.chooseMenuItem("FileClose"));
    EXPECT_TRUE(application.chooseMenuItem("HelpCheckForUpdates"));
    EXPECT_FALSE(application.chooseMenuItem("GameShortcutsHit"));   // AutoEnable off: disabled
    EXPECT_EQ((std::vector<std::string>{"window close", "app check"}), ran);
    EXPECT_EQ(nullptr, bar->find("UntitledMenu13"));
    EXPECT_EQ("Hit", bar->find("GameShortcutsHit")->text());
}

// A window without a menu bar of its own: one beside the others answers every
// shortcut; a sheet or modal dialog only Quit and what it handles itself.
TEST_F(ToolkitTest, WindowsWithoutAMenuBarAnswerTheShortcutsTheirKindAllows) {
    const tk::MenuItem quit("FileQuit", "Quit", "Cmd+Q", true, tk::MenuItem::Role::Quit);
    const tk::MenuItem close("FileClose", "Close", "Cmd+W", true);
    const tk::MenuItem newGame("FileNewGame", "New Game", "Cmd+N", true);
    const tk::MenuItem clear("EditClear", "Clear", "", true, tk::MenuItem::Role::Clear);
    struct Row {
        const char* name;
        tk::Window::Frame frame;
        std::vector<bool> answers;   // quit, close (handled), new game, clear (no key)
    };
    const Row rows[] = {
        {"document", tk::Window::Frame::Document, {true, true, true, false}},
        {"floating", tk::Window::Frame::Floating, {true, true, true, false}},
        {"sheet", tk::Window::Frame::Sheet, {true, true, false, false}},
        {"modal", tk::Window::Frame::Modal, {true, true, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe window;
        window.setFrame(row.frame);
        window.addMenuHandler("fileclose", [] { return false; });
        std::vector<bool> answers;
        for (const tk::MenuItem* item : {&quit, &close, &newGame, &clear}) {
            answers.push_back(window.answersMenuShortcut(*item));
        }
        EXPECT_EQ(row.answers, answers);
    }
}

TEST_F(ToolkitTest, GrowingTheWindowMovesBottomLockedControls) {
    auto& window = tk::openWindow<Probe>();
    auto& panel = window.add<tk::Rectangle>("panel");
    panel.setBounds(-1, 234, 372, 70);
    panel.setLocks({.left = true, .top = false, .right = true, .bottom = true});
    auto& label = window.add<tk::StaticText>("label");
    label.setBounds(10, 7, 100, 20);
    label.setLocks({.left = true, .top = true});
    auto& tall = window.add<tk::StaticText>("tall");
    tall.setBounds(0, 10, 10, 100);
    tall.setLocks({.top = true, .bottom = true});
    window.setHeight(372);
    EXPECT_EQ(304, panel.top());
    EXPECT_EQ(70, panel.height());
    EXPECT_EQ(7, label.top());
    EXPECT_EQ(170, tall.height());
    window.setHeight(302);
    EXPECT_EQ(234, panel.top());
}

TEST_F(ToolkitTest, KeysGoToTheFocusedFieldElseTheWindow) {
    auto& window = tk::openWindow<Probe>();
    auto& field = window.add<tk::TextField>("bet");
    field.setMask("9999999999.99");
    std::vector<std::string> fieldKeys;
    field.onKeyDown = [&](const std::string& key) {
        fieldKeys.push_back(key);
        return key == "B";
    };
    field.setFocus();
    typeText(window, "12.505B-");
    EXPECT_EQ("12.50", field.text());
    EXPECT_EQ(8u, fieldKeys.size());
    EXPECT_EQ(1u, window.events.size());   // only "open": the window saw no key

    field.setEnabled(false);   // a disabled field loses the focus
    EXPECT_EQ(nullptr, window.focus());
    EXPECT_TRUE(pressKey(window, "h"));
    EXPECT_EQ("key h", window.events.back());
}

TEST_F(ToolkitTest, AccessorGivesOneWindowUntilItCloses) {
    auto& first = tk::openWindow<Probe>();
    EXPECT_EQ(&first, &tk::openWindow<Probe>());
    first.Close();
    EXPECT_EQ((std::vector<std::string>{"open", "close"}), first.events);
    application.collectGarbage();
    auto& second = tk::openWindow<Probe>();
    EXPECT_TRUE(second.isOpen());
    EXPECT_EQ(&second, application.frontWindow());
}

TEST_F(ToolkitTest, ReturnAndEscapePressTheDefaultAndCancelButtonsNoHandlerUsed) {
    auto& window = tk::openWindow<Probe>();
    std::vector<std::string> pressed;
    auto& tabs = window.add<tk::TabPanel>("tabs");
    auto& hiddenDefault = window.add<tk::PushButton>("hiddenDefault");
    hiddenDefault.setParent(&tabs, 1);   // on a tab not shown
    hiddenDefault.setDefault(true);
    auto& okay = window.add<tk::PushButton>("okay");
    okay.setDefault(true);
    auto& cancel = window.add<tk::PushButton>("cancel");
    cancel.setCancel(true);
    for (auto* button : {&hiddenDefault, &okay, &cancel}) {
        button->onAction = [&pressed, button] { pressed.push_back(button->name()); };
    }
    EXPECT_TRUE(window.typeKey("\r"));
    EXPECT_TRUE(window.typeKey("\x1b"));
    EXPECT_TRUE(window.typeKey("h"));   // the window's own handler used it
    okay.setEnabled(false);
    EXPECT_FALSE(window.typeKey("\x03"));
    EXPECT_EQ((std::vector<std::string>{"okay", "cancel"}), pressed);
}

class Other : public tk::Window {};
class Sheet : public tk::Window {};

TEST_F(ToolkitTest, ASheetBelongsToItsGivenWindowElseTheMainWindow) {
    auto& main = tk::openWindow<Probe>();
    auto& other = tk::openWindow<Other>();
    auto& sheet = tk::openWindow<Sheet>();
    EXPECT_EQ(&main, sheet.sheetParent());
    sheet.ShowWithin(other);
    EXPECT_EQ(&other, sheet.sheetParent());
    other.Close();
    EXPECT_EQ(&main, sheet.sheetParent());
    EXPECT_EQ(nullptr, main.sheetParent());
}

class Later : public tk::Window {};

std::vector<std::string> titlesFrontToBack(const tk::Application& application) {
    std::vector<std::string> titles;
    for (const tk::Window* window : application.windows()) titles.push_back(window->title());
    return titles;
}

// The window a modal wait runs for is the front window until it is answered,
// whether the other windows opened before the wait or show, open or are
// clicked while it waits; then they come forward as usual.
TEST_F(ToolkitTest, TheWindowAModalWaitRunsForStaysInFrontUntilAnswered) {
    using Order = std::vector<std::string>;
    const auto order = [&] { return titlesFrontToBack(application); };
    auto& main = tk::openWindow<Probe>();
    auto& before = tk::openWindow<Other>();
    before.setTitle("before");
    auto& dialog = tk::openWindow<Sheet>();
    dialog.setTitle("dialog");
    std::vector<Order> seen;
    platform.onModal = [&](tk::Window& waited, tk::Window&) {
        EXPECT_EQ(&dialog, application.waitedOn());
        seen.push_back(order());
        auto& during = tk::openWindow<Later>();
        during.setTitle("during");
        seen.push_back(order());
        before.Show();
        seen.push_back(order());
        during.activated();
        seen.push_back(order());
        waited.Close();
        seen.push_back(order());
    };
    dialog.ShowModalWithin(main);
    EXPECT_EQ((std::vector<Order>{{"dialog", "before", "Probe"},
                                  {"dialog", "during", "before", "Probe"},
                                  {"dialog", "before", "during", "Probe"},
                                  {"dialog", "during", "before", "Probe"},
                                  {"during", "before", "Probe"}}),
              seen);
    EXPECT_EQ(nullptr, application.waitedOn());
    before.Show();
    EXPECT_EQ(&before, application.frontWindow());
}

// A wait may run inside another: the innermost window waited on is in front,
// the one it waits within right behind it, whatever else shows or is
// clicked; once the inner one is answered the outer one keeps the front until
// it is answered too, and each wait returns when its own window closes.
TEST_F(ToolkitTest, ModalWaitsNestEachKeepingItsWindowInFront) {
    using Order = std::vector<std::string>;
    const auto order = [&] { return titlesFrontToBack(application); };
    auto& main = tk::openWindow<Probe>();
    auto& before = tk::openWindow<Other>();
    before.setTitle("before");
    auto& outer = tk::openWindow<Sheet>();
    outer.setTitle("outer");
    auto& inner = tk::openWindow<Later>();
    inner.setTitle("inner");
    std::vector<Order> seen;
    std::vector<std::string> returned;
    platform.onModal = [&](tk::Window& waited, tk::Window&) {
        if (&waited == &inner) {
            EXPECT_EQ(&inner, application.waitedOn());
            seen.push_back(order());
            before.Show();
            outer.activated();
            main.activated();
            seen.push_back(order());
            inner.Close();
            return;
        }
        inner.ShowModalWithin(outer);
        returned.push_back("inner");
        EXPECT_EQ(&outer, application.waitedOn());
        seen.push_back(order());
        before.Show();
        seen.push_back(order());
        outer.Close();
    };
    outer.ShowModalWithin(main);
    returned.push_back("outer");
    EXPECT_EQ((std::vector<Order>{{"inner", "outer", "before", "Probe"},
                                  {"inner", "outer", "Probe", "before"},
                                  {"outer", "Probe", "before"},
                                  {"outer", "before", "Probe"}}),
              seen);
    EXPECT_EQ((std::vector<std::string>{"inner", "outer"}), returned);
    EXPECT_EQ(nullptr, application.waitedOn());
    main.Show();
    EXPECT_EQ(&main, application.frontWindow());
}

std::shared_ptr<tk::MenuBar> editMenuBar() {
    using Role = tk::MenuItem::Role;
    auto bar = std::make_shared<tk::MenuBar>();
    auto& file = bar->append(std::make_unique<tk::MenuItem>("UntitledMenu9", "File", "", false));
    file.append(std::make_unique<tk::MenuItem>("FileQuit", "Quit", "Cmd+Q", true, Role::Quit));
    auto& edit = bar->append(std::make_unique<tk::MenuItem>("UntitledMenu5", "Edit", "", false));
    edit.append(std::make_unique<tk::MenuItem>("EditUndo", "Undo", "Cmd+Z", false, Role::Undo));
    edit.append(std::make_unique<tk::MenuItem>("EditCut", "Cut", "Cmd+X", false, Role::Cut));
    edit.append(std::make_unique<tk::MenuItem>("EditCopy", "Copy", "Cmd+C", false, Role::Copy));
    edit.append(std::make_unique<tk::MenuItem>("EditPaste", "Paste", "Cmd+V", false, Role::Paste));
    edit.append(std::make_unique<tk::MenuItem>("EditClear", "Clear", "", false, Role::Clear));
    edit.append(std::make_unique<tk::MenuItem>("EditSelectAll", "Select All", "Cmd+A", true, Role::SelectAll));
    return bar;
}

// Quit with no handler of the program closes every window, front first, and
// ends the event loop once; a handler bound to it runs instead.
TEST_F(ToolkitTest, QuitWithNoHandlerClosesEveryWindowThenEndsTheProgram) {
    application.setMenuBar(editMenuBar());
    auto& first = tk::openWindow<Probe>();
    auto& second = tk::openWindow<Other>();
    EXPECT_TRUE(application.chooseMenuItem("FileQuit"));
    EXPECT_TRUE(first.isClosed());
    EXPECT_TRUE(second.isClosed());
    EXPECT_EQ((std::vector<std::string>{"open", "close"}), first.events);
    EXPECT_EQ(1, platform.quits);
}

// The Edit menu on the focused field: each command is enabled exactly when
// it can act, and Cut, Copy, Paste, Clear, Select All and Undo change the
// field and the platform's clipboard as the player expects.
TEST_F(ToolkitTest, EditMenuActsOnTheFocusedFieldAndTheClipboard) {
    application.setMenuBar(editMenuBar());
    auto& window = tk::openWindow<Probe>();
    auto& field = window.add<tk::TextField>("field");
    int changes = 0;
    field.onTextChange = [&] { ++changes; };
    const auto enabled = [&] {
        application.enableMenuItems();
        std::string names;
        for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
            if (application.menuBar()->find(name)->enabled()) names += std::string(names.empty() ? "" : " ") + name;
        }
        return names;
    };
    EXPECT_EQ("EditSelectAll", enabled());   // no field has the focus
    EXPECT_FALSE(application.chooseMenuItem("EditCopy"));

    window.setFocusControl(&field);
    field.userEdited("ab\xC3\xA9" "d");   // "abéd", typed
    EXPECT_EQ("EditUndo EditSelectAll", enabled());
    field.select(1, 2);
    platform.clipboard = "XY\nZ";
    EXPECT_EQ("EditUndo EditCut EditCopy EditPaste EditClear EditSelectAll", enabled());

    EXPECT_TRUE(application.chooseMenuItem("EditCopy"));
    EXPECT_EQ("b\xC3\xA9", platform.clipboard);
    EXPECT_TRUE(application.chooseMenuItem("EditCut"));
    EXPECT_EQ("ad", field.text());
    EXPECT_EQ(1, field.selStart());
    platform.clipboard = "XY\nZ";
    EXPECT_TRUE(application.chooseMenuItem("EditPaste"));   // the first line only
    EXPECT_EQ("aXYd", field.text());
    EXPECT_EQ(3, field.selStart());
    EXPECT_TRUE(application.chooseMenuItem("EditUndo"));
    EXPECT_EQ("ad", field.text());
    EXPECT_TRUE(application.chooseMenuItem("EditUndo"));   // and back again
    EXPECT_EQ("aXYd", field.text());
    EXPECT_TRUE(application.chooseMenuItem("EditSelectAll"));
    EXPECT_TRUE(application.chooseMenuItem("EditClear"));
    EXPECT_EQ("", field.text());
    EXPECT_EQ(6, changes);   // typed, cut, pasted, undone twice, cleared
    EXPECT_EQ("XY\nZ", platform.clipboard);

    // Typing in a row is one change to undo; the mask keeps out a paste it
    // does not admit; a read-only field can only be copied from.
    field.setMask("9999.99");
    field.userEdited("1");
    field.userEdited("12");
    EXPECT_TRUE(application.chooseMenuItem("EditUndo"));
    EXPECT_EQ("", field.text());
    field.setText("42");
    field.selectAll();
    EXPECT_TRUE(application.chooseMenuItem("EditPaste"));
    EXPECT_EQ("42", field.text());
    field.setReadOnly(true);
    EXPECT_EQ("EditCopy EditSelectAll", enabled());
}

// A one-line label's text stops where a control laid over its box begins,
// from the edge the text is aligned to; what lies behind it, on another
// line or out of sight takes nothing away.
TEST_F(ToolkitTest, LabelsRoomEndsWhereAControlInFrontOfItBegins) {
    auto& window = tk::openWindow<Probe>();
    auto& behind = window.add<tk::StaticText>("behind");
    behind.setBounds(100, 10, 40, 20);
    auto& name = window.add<tk::StaticText>("name");
    name.setBounds(10, 10, 165, 20);
    auto& amount = window.add<tk::StaticText>("amount");
    amount.setBounds(200, 10, 130, 20);
    tk::TextStyle right;
    right.alignment = tk::Alignment::Right;
    amount.setStyle(right);
    auto& below = window.add<tk::PushButton>("below");
    below.setBounds(50, 31, 60, 20);
    auto& hidden = window.add<tk::StaticText>("hidden");
    hidden.setBounds(60, 10, 20, 20);
    hidden.setVisible(false);
    EXPECT_EQ(165, name.room());
    EXPECT_EQ(130, amount.room());

    auto& total = window.add<tk::StaticText>("total");
    total.setBounds(147, 12, 81, 20);
    EXPECT_EQ(137, name.room());
    EXPECT_EQ(102, amount.room());   // right-aligned: from its right edge to the total's end

    hidden.setVisible(true);
    EXPECT_EQ(50, name.room());
    name.setMultiline(true);
    EXPECT_EQ(165, name.room());
}

// Writes its name into a log when it closes, with the window it belongs to
// if that is still open then.
class Recorder : public tk::Window {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log) { setTitle(std::move(name)); }
    std::function<void()> onClose;
    void Event_Close() override {
        const tk::Window* parent = sheetParent();
        log_.push_back(title() + (parent && parent->isOpen() ? " within " + parent->title() : ""));
        if (onClose) onClose();
    }

private:
    std::vector<std::string>& log_;
};

// The windows that belong to a window close before it, while it is still
// open for their Close events; for the main window that is every other one.
TEST_F(ToolkitTest, ClosingAWindowClosesTheWindowsThatBelongToItFirst) {
    std::vector<std::string> log;
    const auto open = [&](const char* name) -> Recorder& {
        auto& window = static_cast<Recorder&>(application.adopt(std::make_unique<Recorder>(log, name)));
        window.open();
        return window;
    };
    auto& main = open("main");
    auto& left = open("left");
    auto& right = open("right");
    auto& sheet = open("sheet");
    sheet.ShowWithin(left);
    // A Close asked for again while the window closes changes nothing.
    sheet.onClose = [&] { main.Close(); };

    right.Close();
    EXPECT_EQ((std::vector<std::string>{"right within main"}), log);
    main.Close();
    EXPECT_EQ((std::vector<std::string>{"right within main", "sheet within left", "left within main", "main"}), log);
    EXPECT_TRUE(application.windows().empty());
}

TEST_F(ToolkitTest, PopupChangeRunsForProgramChangesAndListSortsByCompare) {
    auto& window = tk::openWindow<Probe>();
    auto& popup = window.add<tk::PopupMenu>("p");
    int changes = 0;
    popup.onChange = [&] { ++changes; };
    popup.addRow("a");
    popup.addRow("b");
    popup.setListIndex(1);
    popup.setListIndex(1);
    popup.deleteAllRows();
    EXPECT_EQ(2, changes);

    auto& list = window.add<tk::ListBox>("l");
    list.setColumnCount(2);
    list.addRow({"x", "1000"}, 0);
    list.addRow({"y", "999"}, 1);
    list.onCompareRows = [&](int a, int b, int column, int& result) {
        if (column != 1) return false;
        const double x = tk::Val(list.cell(a, 1));
        const double y = tk::Val(list.cell(b, 1));
        result = x < y ? -1 : (x > y ? 1 : 0);
        return true;
    };
    list.setSortedColumn(1);
    list.sort();
    EXPECT_EQ(1, list.rowTag(0));
    list.headingClicked(1);
    EXPECT_EQ(0, list.rowTag(0));
    list.setColumnWidths("120,*");
    EXPECT_EQ((std::vector<int>{120, 0}), list.columnWidthPixels());
    list.setWidth(200);
    EXPECT_EQ((std::vector<int>{120, 80}), list.columnLayout());   // the rest goes to the open column
    list.setColumnWidths("150,50");
    list.setColumnCount(3);
    EXPECT_EQ((std::vector<int>{150, 50, 0}), list.columnLayout());   // nothing left: hidden
}

}  // namespace
}  // namespace tavrell::test
