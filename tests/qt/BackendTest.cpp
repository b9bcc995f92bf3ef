// The Qt backend with real widgets and timers: a window built from the
// toolkit opens at its size, clicks, keys and menu shortcuts reach the
// model, timers tick, a handler's exception is not lost, and a screenshot
// can be written.
#include "qt/EventDispatch.h"
#include "qt/MenuBarPeer.h"
#include "qt/QtPlatform.h"
#include "qt/QtTimerDriver.h"
#include "qt/WindowPeer.h"
#include "tests/qt/Widgets.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrell::test {
namespace {

// Window with one control of each kind; its handlers count pushes and record keys so each test can
// see what reached the model.
class SampleWindow final : public tk::Window {
public:
    // Bounds are in window coordinates; the label's bounds come back unchanged as its QLabel
    // geometry.
    SampleWindow() {
        setTitle("Sample");
        setWidth(240);
        setHeight(120);
        label.setBounds(10, 8, 220, 20);
        label.setText("<b>Bank</b>");
        field.setBounds(10, 34, 100, 23);
        field.setMask("9999.99");
        // Records every key offered, including ones the mask then refuses; returning true for "3"
        // keeps it out of the field, so typing "1a3.25" leaves "1.25".
        field.onKeyDown = [this](const std::string& key) {
            keys.push_back(key);
            return key == "3";
        };
        okay.setBounds(120, 34, 80, 23);
        okay.setCaption("Okay");
        // As the default button, Okay is pushed by Return; the typing test expects exactly one
        // push after Return.
        okay.setDefault(true);
        okay.onAction = [this] { ++okayPushes; };
        bevel.setBounds(10, 70, 35, 23);
        bevel.onAction = [this] { ++bevelPushes; };
        hidden.setBounds(60, 70, 100, 20);
        hidden.setVisible(false);
        addMenuHandler("GameHit", [this] {
            ++hits;
            return false;
        });
        addMenuHandler("HelpTavrellHelp", [this] {
            ++helps;
            return false;
        });
        // Closes directly, not through Event_CancelClose: the Ctrl+W test sets refuseClose and
        // still sees the window go.
        addMenuHandler("FileClose", [this] {
            Close();
            return false;
        });
    }

    // Gets keys that no text field takes; the "window " prefix tells them apart from the field's
    // keys in the same list.
    bool Event_KeyDown(const std::string& key) override {
        keys.push_back("window " + key);
        return true;
    }

    // GameHit starts disabled in the bar and is switched on only here, so Ctrl+H does nothing
    // until hitAllowed is set and the menus are refreshed.
    void Event_EnableMenuItems() override {
        if (!hitAllowed) return;
        if (auto* item = app().menuBar()->find("GameHit")) item->Enable();
    }
    // A true result refuses a close-box close; the close-box test flips it to see both outcomes.
    bool Event_CancelClose() override { return refuseClose; }

    // Default member initialisers run before the constructor body, so these controls exist when
    // the constructor lays them out.
    tk::StaticText& label = add<tk::StaticText>("label");
    tk::TextField& field = add<tk::TextField>("field");
    tk::PushButton& okay = add<tk::PushButton>("okay");
    tk::BevelButton& bevel = add<tk::BevelButton>("bevel");
    tk::StaticText& hidden = add<tk::StaticText>("hidden");
    tk::Timer& ticker = add<tk::Timer>("ticker");

    std::vector<std::string> keys;
    int okayPushes = 0;
    int bevelPushes = 0;
    int hits = 0;
    int helps = 0;
    bool hitAllowed = false;
    bool refuseClose = false;
};

// GameHit, Cut and Paste are built with false and the other items with true; the tests show
// GameHit disabled at first and "Cmd+" shortcuts arriving in Qt as Ctrl.
std::shared_ptr<tk::MenuBar> sampleMenuBar() {
    auto bar = std::make_shared<tk::MenuBar>();
    auto& file = bar->append(std::make_unique<tk::MenuItem>("FileMenu", "File", "", false));
    file.append(std::make_unique<tk::MenuItem>("FileClose", "Close", "Cmd+W", true));
    auto& game = bar->append(std::make_unique<tk::MenuItem>("GameMenu", "Game", "", false));
    game.append(std::make_unique<tk::MenuItem>("GameHit", "Hit", "Cmd+H", false));
    auto& edit = bar->append(std::make_unique<tk::MenuItem>("EditMenu", "Edit", "", false));
    edit.append(std::make_unique<tk::MenuItem>("EditCut", "Cut", "Cmd+X", false, tk::MenuItem::Role::Cut));
    edit.append(std::make_unique<tk::MenuItem>("EditPaste", "Paste", "Cmd+V", false, tk::MenuItem::Role::Paste));
    auto& help = bar->append(std::make_unique<tk::MenuItem>("HelpMenu", "Help", "", false));
    help.append(std::make_unique<tk::MenuItem>("HelpTavrellHelp", "Tavrell Help", "Cmd+?", true));
    return bar;
}

struct QtBackendTest : ::testing::Test {
    qt::QtPlatform platform;
    qt::QtTimerDriver timers;
    std::unique_ptr<tk::Application> application = std::make_unique<tk::Application>(platform, timers);

    // Dropping the application first and then running deferred deletes removes the widgets Qt
    // scheduled for deletion before the next test builds its own.
    ~QtBackendTest() override {
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the sample window and waits until it is on screen and active.
    SampleWindow& openSample(bool withMenuBar = false) {
        // The bar must be on the application before the window takes it; the window is given the
        // bar before open().
        if (withMenuBar) application->setMenuBar(sampleMenuBar());
        // adopt hands back a reference to the base class; the cast holds because a SampleWindow
        // was just passed in.
        auto& window = static_cast<SampleWindow&>(application->adopt(std::make_unique<SampleWindow>()));
        if (withMenuBar) window.setMenuBar(application->menuBar());
        window.open();
        QWidget& widget = screen(window);
        // The window shows once the event that opened it is over.
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget.isVisible(); }, 2000));
        // Activating and waiting until the window is active makes keyboard input reach it.
        widget.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
        return window;
    }
};

TEST_F(QtBackendTest, WindowOpensAtItsSizeWithPlainTextLabelsAndCanBePhotographed) {
    auto& window = openSample();
    qt::WindowWidget& widget = screen(window);
    EXPECT_EQ(QSize(240, 120), widget.content().size());
    // With no menu bar, the outer widget is exactly the content size.
    EXPECT_EQ(QSize(240, 120), widget.size());
    EXPECT_EQ(QStringLiteral("Sample"), widget.windowTitle());

    auto& label = widgetOf<QLabel>(window.label);
    // Plain-text format keeps the markup visible as literal characters.
    EXPECT_EQ(Qt::PlainText, label.textFormat());
    EXPECT_EQ(QStringLiteral("<b>Bank</b>"), label.text());
    EXPECT_EQ(QRect(10, 8, 220, 20), label.geometry());
    EXPECT_FALSE(widgetOf<QLabel>(window.hidden).isVisible());

    window.setHeight(150);
    // The resize reaches the widget after the call, hence the wait of up to 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.content().height() == 150; }, 2000));

    const QString folder = QStringLiteral(TAVRELL_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/sample-window.png");
    // Removing an older file first means the size check reads this grab, not a leftover.
    QFile::remove(file);
    ASSERT_TRUE(widget.grab().save(file));
    EXPECT_EQ(QSize(240, 150), QImage(file).size());
}

TEST_F(QtBackendTest, ClickOnRealButtonsRunsTheModelsHandlerAndLeavesTheFocus) {
    auto& window = openSample();
    auto& field = widgetOf<QLineEdit>(window.field);
    window.field.setFocus();
    ASSERT_TRUE(field.hasFocus());

    QTest::mouseClick(&widgetOf<QAbstractButton>(window.okay), Qt::LeftButton);
    QTest::mouseClick(&widgetOf<QAbstractButton>(window.bevel), Qt::LeftButton);
    EXPECT_EQ(1, window.okayPushes);
    EXPECT_EQ(1, window.bevelPushes);
    // Clicking either button leaves the keyboard focus in the field.
    EXPECT_TRUE(field.hasFocus());

    window.bevel.setEnabled(false);
    // A click on a disabled button does not reach onAction.
    QTest::mouseClick(&widgetOf<QAbstractButton>(window.bevel), Qt::LeftButton);
    EXPECT_EQ(1, window.bevelPushes);
}

TEST_F(QtBackendTest, TypedKeysReachKeyDownThenTheMaskedField) {
    auto& window = openSample();
    auto& field = widgetOf<QLineEdit>(window.field);
    window.field.setFocus();

    // "a" breaks the mask, "3" is used by the KeyDown handler.
    QTest::keyClicks(&field, QStringLiteral("1a3.25"));
    // Every key is offered to onKeyDown before the mask decides, including the refused "a" and the
    // consumed "3".
    EXPECT_EQ((std::vector<std::string>{"1", "a", "3", ".", "2", "5"}), window.keys);
    EXPECT_EQ("1.25", window.field.text());
    EXPECT_EQ(QStringLiteral("1.25"), field.text());

    // Up is no key of the field's: Qt passes it on, and it is still offered once.
    QTest::keyClick(&field, Qt::Key_Left);
    // QLineEdit ignores Up and Qt passes it to the parent, yet it appears only once in keys.
    QTest::keyClick(&field, Qt::Key_Up);
    QTest::keyClick(&field, Qt::Key_Return);
    // Left, Up and Return arrive as "\x1c", "\x1e" and "\r"; the slice skips the six keys typed
    // above.
    EXPECT_EQ((std::vector<std::string>{"\x1c", "\x1e", "\r"}), std::vector<std::string>(window.keys.begin() + 6, window.keys.end()));
    EXPECT_EQ(1, window.okayPushes);

    // What the user selects stays selected through the model's updates, so
    // typing replaces it.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects all 4 characters of "1.25", and the model reports the same selection.
    EXPECT_EQ(0, window.field.selStart());
    EXPECT_EQ(4, window.field.selLength());
    QTest::keyClicks(&field, QStringLiteral("7"));
    EXPECT_EQ("7", window.field.text());

    // With no text field to type into, keys go to the window.
    window.field.setEnabled(false);
    // With the field disabled, H goes to Event_KeyDown and is recorded as "window h".
    QTest::keyClick(&screen(window), Qt::Key_H);
    EXPECT_EQ("window h", window.keys.back());
}

TEST_F(QtBackendTest, CloseBoxAsksTheModel) {
    auto& window = openSample();
    qt::WindowWidget& widget = screen(window);
    window.refuseClose = true;
    // With refuseClose set, the close box leaves the window open and still visible.
    widget.close();
    EXPECT_TRUE(window.isOpen());
    EXPECT_TRUE(widget.isVisible());

    window.refuseClose = false;
    const QPointer<QWidget> watched(&widget);
    widget.close();
    // The model forgets the window at once, but its widget goes only when deferred deletes run;
    // the QPointer shows that.
    EXPECT_EQ(nullptr, application->findOpen<SampleWindow>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

// The application's menu bar serves a window that shows none of its own.
TEST_F(QtBackendTest, WindowWithoutMenuBarClosesOnCtrlW) {
    application->setMenuBar(sampleMenuBar());
    auto& window = openSample();
    window.refuseClose = true;
    QTest::keyClick(&screen(window), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(nullptr, application->findOpen<SampleWindow>());
}

// Show on a window that is open already brings it back in front of the
// others and makes it the active one, also when the player had minimised it.
TEST_F(QtBackendTest, ShowBringsAnOpenWindowBackToTheFront) {
    auto& first = openSample();
    auto& second = openSample();
    qt::WindowWidget& widget = screen(first);
    // Minimising the first window leaves the second one in front.
    widget.showMinimized();
    ASSERT_TRUE(widget.isMinimized());
    ASSERT_FALSE(widget.isActiveWindow());
    EXPECT_EQ(&second, application->frontWindow());

    // Show restores the minimised window and makes it the front window again.
    first.Show();
    EXPECT_FALSE(widget.isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_EQ(&first, application->frontWindow());
}

TEST_F(QtBackendTest, ModalWindowBlocksItsParentUntilItCloses) {
    auto& parent = openSample();
    auto& dialog = static_cast<SampleWindow&>(application->adopt(std::make_unique<SampleWindow>()));
    bool blocking = false;
    // The tick runs inside the modal loop: it records whether the dialog is parented to the
    // window, modal and visible, then closes it, which ends ShowModalWithin.
    dialog.ticker.onAction = [&] {
        blocking = screen(dialog).parentWidget() == &screen(parent) && screen(dialog).isModal() &&
                   screen(dialog).isVisible();
        dialog.Close();
    };
    dialog.ticker.setPeriod(20);
    dialog.ticker.setMode(tk::Timer::Single);
    dialog.ShowModalWithin(parent);
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_TRUE(blocking);
    // After closing, the dialog's widget is detached from its parent.
    EXPECT_EQ(nullptr, screen(dialog).parentWidget());
}

TEST_F(QtBackendTest, TimersTickThroughQTimer) {
    auto& window = openSample();
    int ticks = 0;
    window.ticker.onAction = [&] {
        // Switching the timer off inside the third tick stops it; the 50 ms wait shows no fourth
        // tick follows.
        if (++ticks == 3) window.ticker.setMode(tk::Timer::Off);
    };
    window.ticker.setPeriod(5);
    window.ticker.setMode(tk::Timer::Multiple);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 3; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(3, ticks);

    // A single tick that arms itself again once.
    window.ticker.onAction = [&] {
        // Tick 4 re-arms Single once, so exactly one more tick comes, for 5 in total.
        if (++ticks == 4) window.ticker.setMode(tk::Timer::Single);
    };
    window.ticker.setMode(tk::Timer::Single);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 5; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(5, ticks);
}

TEST_F(QtBackendTest, HandlersExceptionIsKeptForTheProgramsReport) {
    auto& window = openSample();
    window.ticker.onAction = [] { throw std::runtime_error("broken tick"); };
    window.ticker.setPeriod(1);
    window.ticker.setMode(tk::Timer::Multiple);
    // An exception thrown from a timer handler is stored; rethrowing it throws that exception and
    // clears the stored state.
    EXPECT_TRUE(QTest::qWaitFor([] { return qt::hasEscapedException(); }, 5000));
    EXPECT_THROW(qt::rethrowEscapedException(), std::runtime_error);
    EXPECT_FALSE(qt::hasEscapedException());
    // Stopping the timer keeps it from storing another exception before the loop below runs.
    window.ticker.setMode(tk::Timer::Off);
    // The exception asked every event loop to end; a main loop that starts
    // and ends clears that request for the tests after this one.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(QtBackendTest, MenuShortcutDisabledInTheModelDoesNothing) {
    auto& window = openSample(true);
    qt::WindowWidget& widget = screen(window);
    auto* bar = widget.findChild<qt::MenuBarPeer*>();
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->action("HelpTavrellHelp"));
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Question), bar->action("HelpTavrellHelp")->shortcut());
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_H), bar->action("GameHit")->shortcut());
    // The menu bar sits above the content, pushing it down.
    EXPECT_GT(widget.content().y(), 0);

    QTest::keyClick(&widget, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(0, window.hits);
    EXPECT_FALSE(bar->action("GameHit")->isEnabled());

    window.hitAllowed = true;
    // Any dispatched event runs Event_EnableMenuItems, which enables GameHit now that hitAllowed
    // is true.
    qt::dispatch([] {});   // any event brings the menus up to date
    EXPECT_TRUE(bar->action("GameHit")->isEnabled());
    QTest::keyClick(&widget, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(1, window.hits);

    QTest::keyClick(&widget, Qt::Key_Question, Qt::ControlModifier);
    EXPECT_EQ(1, window.helps);
    // Shortcuts taken by the menu never reach Event_KeyDown.
    EXPECT_TRUE(window.keys.empty());
}

// The Edit menu acts through the model: the field reports what the user
// selects, Cut takes it to the system clipboard, Paste puts it back, and the
// field on screen shows the result with the cursor after it.
TEST_F(QtBackendTest, EditMenuCutsAndPastesWhatTheUserSelected) {
    auto& window = openSample(true);
    auto* bar = screen(window).findChild<qt::MenuBarPeer*>();
    ASSERT_NE(nullptr, bar);
    auto& field = widgetOf<QLineEdit>(window.field);
    window.field.setFocus();
    QTest::keyClicks(&field, QStringLiteral("12.5"));
    // Selecting from position 1 for 2 characters picks "2." out of "12.5"; the dispatch then lets
    // the menus enable Cut.
    field.setSelection(1, 2);
    qt::dispatch([] {});
    ASSERT_TRUE(bar->action("EditCut")->isEnabled());
    bar->action("EditCut")->trigger();
    // Cutting "2." from "12.5" leaves "15" in the model and on screen.
    EXPECT_EQ("15", window.field.text());
    EXPECT_EQ(QStringLiteral("15"), field.text());
    EXPECT_EQ(QStringLiteral("2."), QApplication::clipboard()->text());

    field.setCursorPosition(1);
    qt::dispatch([] {});
    // Pasting at cursor 1 inserts "2." between "1" and "5", giving "12.5" with the cursor at 3,
    // just after the pasted text.
    bar->action("EditPaste")->trigger();
    EXPECT_EQ("12.5", window.field.text());
    EXPECT_EQ(QStringLiteral("12.5"), field.text());
    EXPECT_EQ(3, field.cursorPosition());
}

}  // namespace
}  // namespace tavrell::test
