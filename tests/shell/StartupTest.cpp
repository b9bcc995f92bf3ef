// Start-up and shut-down as the program runs them: what stands when the event
// loop starts, what the application's own menu commands do, and what becomes
// of a failure nothing else catches.
#include "shell/Addresses.h"
#include "shell/Menu.h"
#include "shell/Startup.h"
#include "shell/app.h"
#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/Prefswin.h"
#include "dialogs/Startwin.h"
#include "table/Mainwin.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavrell::test {
namespace {

struct ShellStartup : ::testing::Test {
    ScriptedPlatform platform;
    VirtualClock clock;
};

TEST_F(ShellStartup, EverythingStandsBeforeTheEventLoopAndIsGoneAfterIt) {
    std::weak_ptr<tk::MenuBar> bar;
    const int status = _Main(platform, clock, [&] {
        auto& application = App();
        bar = Menu::shared();
        EXPECT_EQ(Menu::shared(), application.menuBar());
        for (const char* item : {"HELPHowToRegister", "HelpHushGroveOnline", "HelpCheckForUpdates",
                                 "HelpSubmitAQuestion", "EditPreferences"}) {
            EXPECT_TRUE(application.hasMenuHandler(item)) << item;
        }
        // The table is up and its Open event has run (it took the user's
        // name) before the first event arrives.
        const auto* table = application.findOpen<Mainwin>();
        EXPECT_NE(nullptr, table);
        if (table) {
            EXPECT_EQ(application.menuBar(), table->menuBar());
            EXPECT_EQ(platform.user, table->playername->text());
        }
        application.quit();
        return 0;
    });
    EXPECT_EQ(0, status);
    EXPECT_FALSE(tk::Application::exists());
    EXPECT_TRUE(bar.expired());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ShellStartup, ApplicationMenuCommandsDispatchByName) {
    _Main(platform, clock, [this] {
        auto& application = App();
        EXPECT_TRUE(application.chooseMenuItem("HELPHowToRegister"));
        EXPECT_TRUE(application.chooseMenuItem("HelpHushGroveOnline"));
        // Bound as "helpSubmitAQuestion": the name matches without regard to case.
        EXPECT_TRUE(application.chooseMenuItem("HelpSubmitAQuestion"));

        const auto requestsBefore = platform.requests.size();
        EXPECT_TRUE(application.chooseMenuItem("HelpCheckForUpdates"));
        EXPECT_EQ(requestsBefore + 1, platform.requests.size());
        if (platform.requests.size() > requestsBefore) {
            EXPECT_EQ(updateDocumentAddress(), platform.requests.back()->url);
        }
        EXPECT_FALSE(mainwin().versionsocket->pStartupCheck);

        EXPECT_EQ(nullptr, application.findOpen<Prefswin>());
        EXPECT_TRUE(application.chooseMenuItem("EditPreferences"));
        EXPECT_NE(nullptr, application.findOpen<Prefswin>());
        return 0;
    });
    EXPECT_EQ((std::vector<std::string>{donatePageAddress(), homePageAddress(), mailAddress()}), platform.urls);
}

// Quit has no handler of the program: choosing it, with the welcome window
// in front, closes the table the normal way (the settings are written) and
// ends the event loop once.
TEST_F(ShellStartup, ChoosingQuitClosesEveryWindowThroughTheTableAndEndsTheLoop) {
    _Main(platform, clock, [this] {
        auto& application = App();
        EXPECT_NE(nullptr, application.findOpen<Startwin>());
        EXPECT_TRUE(application.chooseMenuItem("FileQuit"));
        EXPECT_TRUE(application.windows().empty());
        EXPECT_TRUE(std::filesystem::exists(platform.preferences / "com.hushgrove.tavrell"));
        return 0;
    });
    EXPECT_EQ(1, platform.quits);
}

// Starting the game again while it runs brings its table forward; that
// request may arrive while the program is still starting or already
// quitting, and must never make a second table then, nor say that the
// table came (the later start would end, and so would this copy).
TEST_F(ShellStartup, ShowingTheOpenTableBringsItForwardAndNeverMakesOne) {
    EXPECT_FALSE(showOpenTable());
    EXPECT_FALSE(tk::Application::exists());
    _Main(platform, clock, [] {
        auto& application = App();
        prefswin().Show();
        EXPECT_EQ(application.findOpen<Prefswin>(), application.frontWindow());

        EXPECT_TRUE(showOpenTable());
        EXPECT_EQ(application.findOpen<Mainwin>(), application.frontWindow());

        application.quit();
        EXPECT_FALSE(showOpenTable());
        EXPECT_EQ(nullptr, application.findOpen<Mainwin>());
        EXPECT_TRUE(application.windows().empty());
        return 0;
    });
    EXPECT_EQ(1, platform.quits);
}

// The player closed the table, and its settings cannot be saved: while the
// message says so, a request to come forward finds no table to show.
TEST_F(ShellStartup, ATableThatIsClosingIsNotShown) {
    std::vector<bool> shown;
    platform.onMessage = [&](const std::string&) { shown.push_back(showOpenTable()); };
    _Main(platform, clock, [this] {
        std::filesystem::create_directories(platform.preferences / "com.hushgrove.tavrell");
        mainwin().userClose();
        EXPECT_EQ(nullptr, App().findOpen<Mainwin>());
        return 0;
    });
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(std::vector<bool>(shown.size(), false), shown);
}

// A table whose opening waits on a message about an unreadable settings file
// is already on screen behind that message: a later start is answered, and
// the table comes forward with the message in front of it.
TEST_F(ShellStartup, ATableStillOpeningBehindAMessageIsShown) {
    std::filesystem::create_directories(platform.preferences);
    std::ofstream(platform.preferences / "com.hushgrove.tavrell") << "no settings";
    std::vector<std::pair<std::string, bool>> shown;
    platform.onMessage = [&](const std::string& text) { shown.emplace_back(text, showOpenTable()); };
    _Main(platform, clock, [] { return 0; });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ("An error occurred when reading or creating the Settings file.", shown.front().first);
    EXPECT_TRUE(shown.front().second);
}

TEST_F(ShellStartup, UnhandledFailureIsReportedAndTheProgramStillShutsDown) {
    struct Row {
        const char* name;
        bool failAtStart;
        std::function<int()> loop;
    };
    const Row rows[] = {
        {"an error in the event loop", false, []() -> int { throw std::runtime_error("lost"); }},
        {"something that is no error type", false, []() -> int { throw 42; }},
        {"the application cannot be made", true, [] { return 0; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedPlatform rowPlatform;
        // A second application cannot exist, so making the program's own fails.
        std::optional<tk::Application> blocker;
        if (row.failAtStart) blocker.emplace(rowPlatform, clock);
        bool looped = false;
        const int status = _Main(rowPlatform, clock, [&] {
            looped = true;
            return row.loop();
        });
        EXPECT_NE(0, status);
        EXPECT_EQ(1u, rowPlatform.messages.size());
        EXPECT_EQ(!row.failAtStart, looped);
        EXPECT_EQ(row.failAtStart, tk::Application::exists());
    }
}

}  // namespace
}  // namespace tavrell::test
