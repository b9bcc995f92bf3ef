// The system's requests that the game end (SIGTERM, SIGHUP, SIGINT, the end
// of the session): in every state the game can be in, the game ends as Quit
// ends it, with the settings written, and asks nobody anything; then the
// same on the real program, where a later signal changes nothing and a start
// that waits for another copy ends at once when told.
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
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr const char* savingFailed = "An error occurred whilst saving to the Settings file.";

// The requests leave their signal handler behind for the rest of the
// process, as the program needs; the tests' own process has its actions
// back after each test, so that Ctrl+C still stops it.
class QuitRequestsQtTest : public testing::Test {
protected:
    QuitRequestsQtTest() {
        for (std::size_t i = 0; i < std::size(endingSignals); ++i) sigaction(endingSignals[i], nullptr, &before_[i]);
    }
    ~QuitRequestsQtTest() override {
        for (std::size_t i = 0; i < std::size(endingSignals); ++i) sigaction(endingSignals[i], &before_[i], nullptr);
    }

private:
    struct sigaction before_[std::size(endingSignals)] {};
};

// The save writes a temporary file first, and a folder stands at its name.
void blockSaving(const fs::path& config) {
    fs::create_directories(config / (std::string(settingsName) + ".tmp"));
}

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

TEST_F(QuitRequestsQtTest, ASignalEndsTheGameAsQuitDoesWhateverItsState) {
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
        const qt::QuitRequests requests(*qApp, platform);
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
TEST_F(QuitRequestsQtTest, AHandlerHasItsAnswerBeforeTheGameEnds) {
    StackedQtPlatform platform;
    platform.showsQtDialogs = true;
    const qt::QuitRequests requests(*qApp, platform);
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
TEST_F(QuitRequestsQtTest, TheSessionsEndEndsTheGameAsQuitDoes) {
    StackedQtPlatform platform;
    const qt::QuitRequests requests(*qApp, platform);
    runProgram(platform, [&](Mainwin&) {
        auto* session = qApp->findChild<QSessionManager*>();
        ASSERT_NE(nullptr, session);
        emit qApp->commitDataRequest(*session);
        EXPECT_EQ(std::vector<tk::Window*>{}, App().windows());
        EXPECT_EQ(1, platform.quits);
        EXPECT_TRUE(fs::exists(platform.preferencesFolder() / settingsName));
    });
}

// At a shutdown or the session's end nobody answers a message box: a save
// that fails then is told on standard error, and the game still ends. The
// player's own Quit and the table's close box still show it.
TEST_F(QuitRequestsQtTest, AFailedSaveAtTheSystemsRequestAsksNobody) {
    const struct {
        const char* name;
        std::function<void(Mainwin&)> end;
        bool unattended;
    } rows[] = {
        {"SIGTERM", [](Mainwin&) { std::raise(SIGTERM); }, true},
        {"the session's end",
         [](Mainwin&) {
             auto* session = qApp->findChild<QSessionManager*>();
             ASSERT_NE(nullptr, session);
             emit qApp->commitDataRequest(*session);
         },
         true},
        {"Quit", [](Mainwin&) { qt::dispatch([] { App().chooseMenuItem("FileQuit"); }); }, false},
        {"the table's close box", [](Mainwin& table) { screen(table).close(); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StackedQtPlatform platform;
        blockSaving(platform.preferencesFolder());
        const qt::QuitRequests requests(*qApp, platform);
        testing::internal::CaptureStderr();
        runProgram(platform, [&](Mainwin& table) {
            row.end(table);
            EXPECT_TRUE(QTest::qWaitFor([] { return App().windows().empty(); }, patience));
            EXPECT_EQ(nullptr, App().findOpen<Mainwin>());
            EXPECT_EQ(1, platform.quits);
            const auto boxes = row.unattended ? std::vector<std::string>{} : std::vector<std::string>{savingFailed};
            EXPECT_EQ(boxes, std::exchange(platform.messages, {}));
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(row.unattended, errors.find(std::string("tavrell: ") + savingFailed) != std::string::npos)
            << errors;
        EXPECT_EQ(row.unattended, platform.toldUnattended());
        EXPECT_FALSE(fs::exists(platform.preferencesFolder() / settingsName));
    }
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
    Game game(folders, config, "ignoring", {.ignoredSignals = {SIGTERM}});
    ASSERT_TRUE(game.opened());
    game.signal(SIGTERM);
    QTest::qWait(1000);
    EXPECT_TRUE(game.running());
    game.signal(SIGHUP);
    expectEndedAsQuit(game, folders, config);
}

// At a shutdown nobody answers a message box: a save that fails then is
// told on standard error, and the program ends all the same, soon, with a
// failure, its lock released and the player's file as it was.
TEST(QuitRequestsProgram, AFailedSaveAtASignalIsToldOnStandardError) {
    const Folders folders;
    const fs::path config = folders.config("unwritable");
    const fs::path settings = config / settingsName;
    const auto stamp = writeSavedSettings(config);
    blockSaving(config);
    Game game(folders, config, "unwritable", {.errors = ProgramErrors::Kept});
    ASSERT_TRUE(game.opened());
    game.signal(SIGTERM);
    // A box would wait for ever.
    EXPECT_EQ(1, game.ended(5000));
    EXPECT_NE(std::string::npos, game.errors().find(savingFailed)) << game.errors();
    EXPECT_EQ(savedSettings, contentsOf(settings));
    EXPECT_EQ(stamp, fs::last_write_time(settings));
    EXPECT_FALSE(lockIsHeld(config / (std::string(settingsName) + ".lock")));
    Game next(folders, config, "next");
    EXPECT_TRUE(next.opened());
}

// A shutdown may send SIGTERM again while the program is on its way out,
// its settings written and its lock released: that changes nothing.
TEST(QuitRequestsProgram, ASignalWhileTheProgramExitsChangesNothing) {
    const Folders folders;
    const fs::path config = folders.config("twice");
    writeSavedSettings(config);
    const fs::path exiting = folders.root() / "exiting";
    Game game(folders, config, "twice",
              {.environment = {{QStringLiteral("TAVRELL_TEST_EXIT_PAUSE_FILE"), nameOf(exiting)}}});
    ASSERT_TRUE(game.opened());
    game.signal(SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(exiting); }, wait));
    game.signal(SIGTERM);
    expectEndedAsQuit(game, folders, config);
}

// A start that waits for a copy it cannot reach (one started with another
// runtime folder) has read and written nothing yet, so Ctrl+C or SIGTERM
// ends it at once, and it tells nothing.
TEST(QuitRequestsProgram, AStartWaitingForACopyThatDoesNotAnswerEndsWhenTold) {
    const Folders folders;
    const fs::path config = folders.config("one");
    const fs::path settings = config / settingsName;
    const auto stamp = writeSavedSettings(config);
    Game first(folders, config, "first");
    ASSERT_TRUE(first.opened());
    const fs::path elsewhere = folders.makeRuntimeFolder("run-elsewhere");
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const std::string name = "waiting-" + std::to_string(signal);
        const fs::path messages = folders.root() / ("messages-" + name);
        Game waiting(folders, config, name,
                     {.environment = {{QStringLiteral("XDG_RUNTIME_DIR"), nameOf(elsewhere)},
                                      {QStringLiteral("TAVRELL_TEST_MESSAGE_FILE"), nameOf(messages)}}});
        QTest::qWait(1000);
        ASSERT_TRUE(waiting.running());
        waiting.signal(signal);
        // Ended by the signal's own action, long before the wait is over.
        EXPECT_EQ(-1, waiting.ended(2000));
        EXPECT_FALSE(waiting.tableOpened());
        EXPECT_TRUE(!fs::exists(messages) || contentsOf(messages).empty()) << contentsOf(messages);
    }
    EXPECT_TRUE(first.running());
    EXPECT_EQ(savedSettings, contentsOf(settings));
    EXPECT_EQ(stamp, fs::last_write_time(settings));
}

}  // namespace
}  // namespace tavrell::test
