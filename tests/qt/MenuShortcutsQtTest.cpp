// The application's menu shortcuts from windows other than the table: a
// window beside the table answers them all; one that keeps the player out of
// the table (a sheet, the modal name dialog) answers Quit and its own
// commands, and Quit still closes the table the normal way, saving the
// settings.
#include "dialogs/Choosenewname.h"
#include "dialogs/Prefswin.h"
#include "dialogs/Startwin.h"
#include "settings/Highscoreswin.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/qt/QtProgram.h"
#include "tests/qt/Widgets.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrell::test {
namespace {

// Waits until `window` is on screen and the active window, so that its
// shortcuts are live.
bool active(const tk::Window& window) {
    QWidget& widget = screen(window);
    if (!QTest::qWaitFor([&] { return widget.isVisible(); }, patience)) return false;
    widget.activateWindow();
    return QTest::qWaitForWindowActive(&widget, patience);
}

void pressCtrl(const tk::Window& window, Qt::Key key) { QTest::keyClick(&screen(window), key, Qt::ControlModifier); }

// Quit ended the program through the table's Close: the table and every
// other window closed, the settings written, the event loop told to end.
// The closed table may have been released by now, so it is not asked.
void expectQuitThroughTheTable(StackedQtPlatform& platform) {
    EXPECT_EQ(nullptr, App().findOpen<Mainwin>());
    EXPECT_EQ(std::vector<tk::Window*>{}, App().windows());
    EXPECT_TRUE(std::filesystem::exists(platform.preferencesFolder() / "com.hushgrove.tavrell"));
    EXPECT_EQ(1, platform.quits);
}

TEST(MenuShortcutsQtTest, WelcomeWindowAnswersTheApplicationsShortcutsAndQuits) {
    StackedQtPlatform platform;
    runProgram(platform, [&](Mainwin&) {
        Startwin* welcome = App().findOpen<Startwin>();   // the first start greets the player
        ASSERT_NE(nullptr, welcome);
        ASSERT_TRUE(active(*welcome));
        pressCtrl(*welcome, Qt::Key_Comma);
        Prefswin* preferences = App().findOpen<Prefswin>();
        EXPECT_NE(nullptr, preferences);
        if (preferences) preferences->Close();

        ASSERT_TRUE(active(*welcome));
        pressCtrl(*welcome, Qt::Key_Q);
        expectQuitThroughTheTable(platform);
    });
}

TEST(MenuShortcutsQtTest, SheetOverTheTablePassesOnQuitButNotTheTablesCommands) {
    StackedQtPlatform platform;
    runProgram(platform, [&](Mainwin& table) {
        if (Startwin* welcome = App().findOpen<Startwin>()) welcome->Close();
        Highscoreswin& scores = highscoreswin(table);
        ASSERT_TRUE(active(scores));
        pressCtrl(scores, Qt::Key_W);   // the table's Close: not from under its sheet
        pressCtrl(scores, Qt::Key_N);
        EXPECT_TRUE(table.isOpen());
        EXPECT_TRUE(scores.isOpen());
        EXPECT_EQ(nullptr, App().findOpen<Choosenewname>());

        pressCtrl(scores, Qt::Key_Q);
        expectQuitThroughTheTable(platform);
    });
}

// New Game waits for the player's name in a modal dialog; Quit from there
// ends the program, and New Game finds its table closed when it goes on.
TEST(MenuShortcutsQtTest, QuitFromTheModalNameDialogClosesTheTable) {
    StackedQtPlatform platform;
    runProgram(platform, [&](Mainwin& table) {
        if (Startwin* welcome = App().findOpen<Startwin>()) welcome->Close();
        bool asked = false;
        QTimer::singleShot(0, [&] {
            Choosenewname* names = nullptr;
            asked = QTest::qWaitFor([&] { return (names = App().findOpen<Choosenewname>()) != nullptr; }, patience) &&
                    active(*names);
            if (asked) pressCtrl(*names, Qt::Key_Q);
            // New Game must not wait for ever.
            const auto closed = [] { return App().findOpen<Choosenewname>() == nullptr; };
            if (!QTest::qWaitFor(closed, 2000)) App().findOpen<Choosenewname>()->Close();
        });
        QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bNewGame), Qt::LeftButton);
        EXPECT_TRUE(asked);
        expectQuitThroughTheTable(platform);
    });
}

}  // namespace
}  // namespace tavrell::test
