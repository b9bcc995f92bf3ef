// The system's requests that the game end (SIGTERM, SIGHUP, SIGINT, the end
// of the session): in every state the game can be in, the game ends as Quit
// ends it, with the settings written; then the same on the real program.
#include "dialogs/Choosenewname.h"
#include "dialogs/Prefswin.h"
#include "dialogs/Startwin.h"
#include "qt/EventDispatch.h"
#include "qt/QuitRequests.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "table/RoundSteps.h"
#include "tests/qt/ProgramProcess.h"
#include "tests/qt/QtProgram.h"
#include "tests/qt/Widgets.h"
#include "tests/support/Cards.h"
#include "tests/support/Files.h"
#include "tests/support/Rounds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSessionManager>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

// Whether the settings file holds `value` under `key`.
bool holds(const fs::path& file, const std::string& key, const std::string& value) {
    return contentsOf(file).find("<key>" + key + "</key>\n\t<string>" + value + "</string>") != std::string::npos;
}

// Runs `step` from the event loop once the current one waits in a dialog.
void later(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

template <class W>
W* waitForOpen() {
    W* window = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] { return (window = App().findOpen<W>()) != nullptr && screen(*window).isVisible(); }, patience);
    return shown ? window : nullptr;
}

// Raises `signal` once a dialog of Qt's own of class D is up, and waits
// until it has gone; a dialog still up by then is closed, so that a test
// that fails ends.
template <class D>
void signalOverQtDialog(int signal) {
    const auto up = [] { return qobject_cast<D*>(QApplication::activeModalWidget()); };
    if (!QTest::qWaitFor([&] { return up() != nullptr; }, patience)) {
        ADD_FAILURE() << "the dialog did not show";
        return;
    }
    std::raise(signal);
    if (QTest::qWaitFor([&] { return up() == nullptr; }, 5000)) return;
    ADD_FAILURE() << "the dialog stayed up";
    up()->reject();
}

// A round played to its end (19 against 17: the bank at 1100), then another
// bet placed: the second round is being dealt.
void playARoundAndBetAgain(Mainwin& table, StackedQtPlatform& platform) {
    answerNameDialog(QStringLiteral("Ann"), true);
    QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bNewGame), Qt::LeftButton);
    auto& bet = widgetOf<QLineEdit>(*table.betplaced);
    QTest::keyClicks(&bet, QStringLiteral("100"));
    platform.queueCards({hearts(10), spades(10), hearts(2), diamonds(7), clubs(7)});
    QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bPlaceBet), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dealingWaits(table) && table.PlayerCard[2] != 0; }, patience));
    QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bHit), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dealingWaits(table) && table.PlayerCard[3] != 0; }, patience));
    QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bStay), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dealingWaits(table) && table.bPlaceBet->enabled(); }, patience));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bankCounting(table); }, patience));
    ASSERT_EQ("Bank: $1100.00", table.moneyamount->text());

    bet.selectAll();
    QTest::keyClicks(&bet, QStringLiteral("50"));
    QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bPlaceBet), Qt::LeftButton);
    ASSERT_FALSE(table.bPlaceBet->enabled());
}

// New Game's name prompt is up; `meanwhile` runs from its wait.
void promptForName(Mainwin& table, std::function<void()> meanwhile) {
    later([meanwhile = std::move(meanwhile)] {
        if (waitForOpen<Choosenewname>()) meanwhile();
        else ADD_FAILURE() << "the name prompt did not show";
        // New Game must not wait for ever.
        if (!QTest::qWaitFor([] { return App().findOpen<Choosenewname>() == nullptr; }, 5000)) {
            ADD_FAILURE() << "the name prompt stayed up";
            App().findOpen<Choosenewname>()->Close();
        }
    });
    QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bNewGame), Qt::LeftButton);
}

// The state the game is in when the signal comes, reached from the table;
// `reach` raises the signal itself.
struct State {
    const char* name;
    int signal;
    std::function<void(Mainwin&, StackedQtPlatform&, int)> reach;
    std::vector<std::string> messages;
    // The player's name the file holds, when not the account's, and the
    // bank of the game in progress, if there is one.
    std::string playerName;
    std::string bank;
};

TEST(QuitRequestsQtTest, ASignalEndsTheGameAsQuitDoesWhateverItsState) {
    const State states[] = {
        {"a round under way", SIGTERM,
         [](Mainwin& table, StackedQtPlatform& platform, int signal) {
             playARoundAndBetAgain(table, platform);
             std::raise(signal);
         },
         {}, "Ann", "Bank: $1100.00"},
        {"the preferences open", SIGHUP,
         [](Mainwin&, StackedQtPlatform&, int signal) {
             qt::dispatch([] { App().chooseMenuItem("EditPreferences"); });
             ASSERT_NE(nullptr, waitForOpen<Prefswin>());
             std::raise(signal);
         },
         {}, "", ""},
        {"the name prompt waiting", SIGINT,
         [](Mainwin& table, StackedQtPlatform&, int signal) {
             promptForName(table, [signal] {
                 App().findOpen<Choosenewname>()->nametext->setText("Bea");
                 std::raise(signal);
             });
         },
         {}, "", ""},
        {"a message box up over the name prompt", SIGTERM,
         [](Mainwin& table, StackedQtPlatform& platform, int signal) {
             platform.showsQtDialogs = true;
             promptForName(table, [signal] {
                 Choosenewname& names = *App().findOpen<Choosenewname>();
                 // The name comes up selected.
                 QTest::keyClick(&widgetOf<QLineEdit>(*names.nametext), Qt::Key_Backspace);
                 later([signal] { signalOverQtDialog<QMessageBox>(signal); });
                 QTest::mouseClick(&widgetOf<QAbstractButton>(*names.PushButton2), Qt::LeftButton);
             });
         },
         {"Please enter a player name..."}, "", ""},
        {"the colour picker up over the preferences", SIGHUP,
         [](Mainwin&, StackedQtPlatform& platform, int signal) {
             platform.showsQtDialogs = true;
             qt::dispatch([] { App().chooseMenuItem("EditPreferences"); });
             Prefswin* preferences = waitForOpen<Prefswin>();
             ASSERT_NE(nullptr, preferences);
             later([signal] { signalOverQtDialog<QColorDialog>(signal); });
             qt::dispatch([preferences] { preferences->rBackgroundColor->onMouseDown(); });
         },
         {}, "", ""},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        StackedQtPlatform platform;
        const fs::path settings = platform.preferencesFolder() / settingsName;
        const qt::QuitRequests requests(*qApp);
        runProgram(platform, [&](Mainwin& table) {
            if (Startwin* welcome = App().findOpen<Startwin>()) welcome->Close();
            const std::string playerName = state.playerName.empty() ? table.playername->text() : state.playerName;
            state.reach(table, platform, state.signal);
            // Nothing of the game is left, and nothing made a table anew.
            EXPECT_TRUE(QTest::qWaitFor([] { return App().windows().empty(); }, patience));
            EXPECT_EQ(nullptr, App().findOpen<Mainwin>());
            EXPECT_EQ(1, platform.quits);
            EXPECT_TRUE(holds(settings, "playername", playerName)) << contentsOf(settings);
            if (!state.bank.empty()) {
                EXPECT_TRUE(holds(settings, "moneyamounttext", state.bank)) << contentsOf(settings);
            }
            EXPECT_EQ(state.messages, std::exchange(platform.messages, {}));

            // Another signal while the game ends is caught, and does nothing.
            std::raise(state.signal);
            QTest::qWait(50);
            EXPECT_EQ(1, platform.quits);
        });
    }
}

// What a handler does after a message box is answered is part of the game
// the quit saves: the quit runs once it has returned, on the same table.
TEST(QuitRequestsQtTest, AHandlerHasItsAnswerBeforeTheGameEnds) {
    StackedQtPlatform platform;
    platform.showsQtDialogs = true;
    const qt::QuitRequests requests(*qApp);
    runProgram(platform, [&](Mainwin&) {
        if (Startwin* welcome = App().findOpen<Startwin>()) welcome->Close();
        later([] { signalOverQtDialog<QMessageBox>(SIGTERM); });
        qt::dispatch([&] {
            App().platform().messageBox("Read this first.");
            mainwin().playername->setText("After the box");
        });
        EXPECT_TRUE(QTest::qWaitFor([] { return App().windows().empty(); }, patience));
        EXPECT_EQ(nullptr, App().findOpen<Mainwin>());
        const fs::path settings = platform.preferencesFolder() / settingsName;
        EXPECT_TRUE(holds(settings, "playername", "After the box")) << contentsOf(settings);
        EXPECT_EQ(std::vector<std::string>{"Read this first."}, std::exchange(platform.messages, {}));
    });
}

// Qt passes the desktop session's request to save on as commitDataRequest.
TEST(QuitRequestsQtTest, TheSessionsEndEndsTheGameAsQuitDoes) {
    StackedQtPlatform platform;
    const qt::QuitRequests requests(*qApp);
    runProgram(platform, [&](Mainwin&) {
        auto* session = qApp->findChild<QSessionManager*>();
        ASSERT_NE(nullptr, session);
        emit qApp->commitDataRequest(*session);
        EXPECT_EQ(std::vector<tk::Window*>{}, App().windows());
        EXPECT_EQ(1, platform.quits);
        EXPECT_TRUE(fs::exists(platform.preferencesFolder() / settingsName));
    });
}

bool socketLeftIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("tavrell-")) return true;
    }
    return false;
}

// The program ended as Quit ends it: status 0, the settings written with
// the dealer's name it took from the host, the lock let go and the socket
// gone.
void expectEndedAsQuit(Game& game, const Folders& folders, const fs::path& config) {
    EXPECT_EQ(0, game.ended());
    const fs::path settings = config / settingsName;
    EXPECT_TRUE(holds(settings, "computername", "ci")) << contentsOf(settings);
    EXPECT_FALSE(lockIsHeld(config / (std::string(settingsName) + ".lock")));
    EXPECT_FALSE(socketLeftIn(folders.runtime()));
}

TEST(QuitRequestsProgram, ASignalEndsTheProgramAsQuitDoes) {
    struct Row {
        const char* name;
        int signal;
        const char* settings;   // none: a first start
    };
    const Row rows[] = {
        {"SIGTERM", SIGTERM, savedSettings},
        {"SIGHUP", SIGHUP, savedSettings},
        {"SIGINT", SIGINT, savedSettings},
        {"SIGTERM on a first start", SIGTERM, nullptr},
    };
    const Folders folders;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path config = folders.config(row.name);
        fs::create_directories(config);
        if (row.settings) writeText(config / settingsName, row.settings);
        Game game(folders, config, row.name);
        ASSERT_TRUE(game.opened());
        game.signal(row.signal);
        expectEndedAsQuit(game, folders, config);
        if (row.settings) {
            EXPECT_TRUE(holds(config / settingsName, "moneyamounttext", "Bank: $1234.56"));
        }
    }
}

// As nohup leaves SIGHUP: a signal the program was started with ignored
// stays ignored, and the others still end it as Quit does.
TEST(QuitRequestsProgram, ASignalIgnoredFromTheStartStaysIgnored) {
    const Folders folders;
    const fs::path config = folders.config("ignoring");
    fs::create_directories(config);
    writeText(config / settingsName, savedSettings);
    Game game(folders, config, "ignoring", {}, {SIGTERM});
    ASSERT_TRUE(game.opened());
    game.signal(SIGTERM);
    QTest::qWait(1000);
    EXPECT_TRUE(game.running());
    game.signal(SIGHUP);
    expectEndedAsQuit(game, folders, config);
}

}  // namespace
}  // namespace tavrell::test
