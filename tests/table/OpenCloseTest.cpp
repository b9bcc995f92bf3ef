// Opening the table (defaults, names, the welcome window, the start-up check)
// and closing it (the other windows first, the final bank, one quit).
#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/Startwin.h"
#include "settings/PropertyList.h"
#include "settings/SettingsSchema.h"
#include "shell/Addresses.h"
#include "tests/support/Files.h"
#include "tests/support/ResourceForkWriter.h"
#include "tests/table/TableFixture.h"

#include <climits>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace tavrell::test {
namespace {

using OpenCloseTest = TableFixture;

TEST_F(OpenCloseTest, AFirstStartWithoutFilesWaitsForNewGame) {
    auto& w = table();
    EXPECT_EQ((tk::Color{100, 200, 100}), w.backColor());
    EXPECT_EQ(2, w.numberofdecks);
    EXPECT_EQ(50, w.pNewCardPercentage);
    EXPECT_EQ(17, w.computerplayto);
    EXPECT_EQ(18, w.computerplaytosoft);
    for (const int volume : {w.pCashRegisterVolume, w.pDealCardVolume, w.pCoinsVolume, w.pShuffleCardsVolume,
                             w.pBlackJackSoundVolume}) {
        EXPECT_EQ(5, volume);
    }
    EXPECT_EQ(3, w.pHighScoresSortedColumn);
    EXPECT_EQ(1, w.pHighScoresSortedDirection);
    for (const bool on : {w.doubletavrell, w.computerstop, w.showtotals, w.cashregisterenabled, w.shuffleenabled,
                          w.coinsenabled, w.walkedaway, w.dealnewcardssound, w.pBlackJackSoundPlay, w.pOfferInsurance,
                          w.PlayUsingKeys}) {
        EXPECT_TRUE(on);
    }
    EXPECT_FALSE(w.fivecardcharlieon);
    EXPECT_FALSE(w.autoversioncheck);
    EXPECT_EQ(1000, w.newbanklevel);
    EXPECT_EQ(-1, w.pNewHighScore);

    for (tk::Control* off : std::initializer_list<tk::Control*>{w.bPlaceBet, w.betplaced, w.bWalkAway, w.bHit, w.bStay,
                                                                w.bDouble, w.bSplit, w.bSurrender}) {
        EXPECT_FALSE(off->enabled()) << off->name();
    }
    EXPECT_TRUE(w.bNewGame->enabled());

    EXPECT_EQ("Test Player", w.playername->text());
    EXPECT_EQ("Test Player", w.playerwintext->text());
    EXPECT_EQ("testhost", w.computername->text());
    EXPECT_EQ("testhost", w.computerwintext->text());
    EXPECT_NE(nullptr, application.findOpen<Startwin>());
    EXPECT_FALSE(w.versionsocket->pStartupCheck);
    EXPECT_TRUE(platform.requests.empty());
    ASSERT_EQ(1u, platform.sounds.size());
    EXPECT_EQ("shuffle_cards.wav", platform.sounds[0].file);
    EXPECT_EQ(100, platform.sounds[0].volume);
    EXPECT_EQ("", w.checkInvariants());
}

TEST(OpenCloseRuns, ThePlayerIsNamedAfterTheUserCleaned) {
    const std::pair<const char*, const char*> rows[] = {
        {"Ann", "Ann"}, {"A\tB", "A B"}, {"", "Player"}};
    for (const auto& [user, shown] : rows) {
        SCOPED_TRACE(user);
        TableRun run;
        run.platform.user = user;
        auto& w = run.table();
        EXPECT_EQ(shown, w.playername->text());
        EXPECT_EQ(shown, w.playerwintext->text());
    }
}

TEST(OpenCloseRuns, TheDealerIsNamedAfterAShortHostName) {
    const std::string name23(23, 'h');
    const std::pair<std::string, std::string> rows[] = {
        {"testhost\n", "testhost"},
        {name23 + "\n", name23},                   // 24 characters with its line end
        {name23 + "h\n", "Dealer"},                // 25 with its line end
        {"box\r\n", "box"},
        {"", "Dealer"},
        {"\n", "Dealer"},
    };
    for (const auto& [output, dealer] : rows) {
        SCOPED_TRACE(output);
        TableRun run;
        run.platform.host = output;
        auto& w = run.table();
        EXPECT_EQ(dealer, w.computername->text());
        EXPECT_EQ(dealer, w.computerwintext->text());
    }
}

TEST_F(OpenCloseTest, AStoredDealerNameIsKept) {
    auto& w = openTable([](Mainwin& table) { table.computername->setText("Rosa"); });
    EXPECT_EQ("Rosa", w.computername->text());
    EXPECT_EQ("Rosa", w.computerwintext->text());
}

TEST(OpenCloseRuns, TheWelcomeWindowComesWhenDue) {
    struct Row {
        const char* name;
        int versionLastUsed;
        bool doNotShow;
        bool shown;
        bool flagAfter;
    };
    const Row rows[] = {
        {"first start", 0, false, true, false},
        {"this version, ticked off", CurrentVersionNumber, true, false, true},
        {"this version, not ticked off", CurrentVersionNumber, false, true, false},
        {"an upgrade resets the tick", CurrentVersionNumber - 1, true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TableRun run;
        auto& w = run.openTable([&](Mainwin& table) {
            table.pVersionLastUsed = row.versionLastUsed;
            table.pDoNotShowReminder = row.doNotShow;
        });
        EXPECT_EQ(row.shown, run.application.findOpen<Startwin>() != nullptr);
        EXPECT_EQ(row.flagAfter, w.pDoNotShowReminder);
    }
}

TEST_F(OpenCloseTest, TheStartUpCheckRunsOnlyWhenSwitchedOn) {
    auto& w = openTable([](Mainwin& table) { table.autoversioncheck = true; });
    EXPECT_TRUE(w.versionsocket->pStartupCheck);
    ASSERT_EQ(1u, platform.requests.size());
    EXPECT_EQ(updateDocumentAddress(), platform.requests[0]->url);
}

TEST_F(OpenCloseTest, ClosingDuringABankCountKeepsTheFinalBank) {
    auto& w = table();
    w.moneyamount->setText("Bank: $1000.00");
    w.pTargetMoney = 1100;
    w.moneyspinningtimer->setMode(tk::Timer::Multiple);
    clock.advance(20);
    ASSERT_NE("Bank: $1100.00", w.moneyamount->text());
    w.Close();
    EXPECT_EQ("Bank: $1100.00", w.moneyamount->text());
    EXPECT_EQ(tk::Timer::Off, w.moneyspinningtimer->mode());
    EXPECT_EQ(1, platform.quits);
}

TEST_F(OpenCloseTest, ClosingWhileTheCoinsWaitKeepsTheFinalBankToo) {
    auto& w = table();
    w.moneyamount->setText("Bank: $1000.00");
    w.pTargetMoney = 950;
    w.coinstimer->setMode(tk::Timer::Single);
    w.Close();
    EXPECT_EQ("Bank: $950.00", w.moneyamount->text());
    EXPECT_EQ(tk::Timer::Off, w.coinstimer->mode());
}

// What a player sees at the next start: the bank the count was heading for,
// the game going on under the saved player's name, the stored dealer's name.
TEST(OpenCloseRuns, AGameClosedWhileTheBankCountsComesBackWithItsFinalBank) {
    std::string settingsFile;
    {
        TableRun first;
        first.platform.user = "Ann";
        auto& w = first.table();
        w.walkedaway = false;
        w.moneyamount->setText("Bank: $1000.00");
        w.pTargetMoney = 1100;
        w.moneyspinningtimer->setMode(tk::Timer::Multiple);
        first.clock.advance(20);
        w.Close();
        settingsFile = contentsOf(first.platform.preferences / "com.hushgrove.tavrell");
    }
    ASSERT_FALSE(settingsFile.empty());

    TableRun second;
    second.platform.user = "Bob";
    second.platform.host = "elsewhere\n";
    std::ofstream(second.platform.preferences / "com.hushgrove.tavrell", std::ios::binary) << settingsFile;
    auto& w = second.table();
    EXPECT_EQ("Bank: $1100.00", w.moneyamount->text());
    EXPECT_EQ(1100, w.pTargetMoney);
    EXPECT_FALSE(w.walkedaway);
    EXPECT_TRUE(w.bWalkAway->enabled());
    EXPECT_TRUE(w.bPlaceBet->enabled());
    EXPECT_TRUE(w.betplaced->enabled());
    EXPECT_EQ("Ann", w.playername->text());
    EXPECT_EQ("testhost", w.computername->text());
    EXPECT_EQ("testhost", w.computerwintext->text());
}

// The welcome window's Close writes a ticked box into its table; however the
// table closes, that comes before the table saves, and no second table opens.
TEST(OpenCloseRuns, EveryWayToCloseClosesTheOtherWindowsFirstAndQuitsOnce) {
    enum class Way { CloseBox, FileClose, QuitWithTableInFront, QuitWithWelcomeInFront };
    for (const Way way : {Way::CloseBox, Way::FileClose, Way::QuitWithTableInFront, Way::QuitWithWelcomeInFront}) {
        SCOPED_TRACE(static_cast<int>(way));
        TableRun run;
        auto& a = run.application;
        auto& w = run.table();
        auto* welcome = a.findOpen<Startwin>();
        ASSERT_NE(nullptr, welcome);
        welcome->cDoNotShowReminder->setValue(true);
        if (way != Way::QuitWithWelcomeInFront) w.activated();

        switch (way) {
            case Way::CloseBox: w.userClose(); break;
            case Way::FileClose: a.chooseMenuItem("FileClose"); break;
            case Way::QuitWithTableInFront:
            case Way::QuitWithWelcomeInFront: a.quit(); break;
        }
        EXPECT_TRUE(w.isClosed());
        EXPECT_TRUE(welcome->isClosed());
        EXPECT_TRUE(w.pDoNotShowReminder);
        EXPECT_TRUE(a.windows().empty());
        EXPECT_EQ(1, run.platform.quits);
    }
}

// ----- Where the table opens -----

// A stored position is kept while the table's title bar is on a screen; one
// left from a monitor since unplugged would keep the table out of reach for
// good, so the table opens where it opens with no stored position, and that
// is what it saves.
TEST(OpenCloseRuns, AStoredPositionIsKeptOnlyWhileTheTitleBarIsOnAScreen) {
    const tk::ScreenArea laptop{0, 0, 1280, 800};
    const tk::ScreenArea second{1280, 0, 1920, 1080};
    enum class From { SettingsFile, OlderFile };
    const struct {
        const char* name;
        From from;
        int left, top;
        std::vector<tk::ScreenArea> screens;
        bool kept;
    } rows[] = {
        {"a lost monitor's position in the settings file", From::SettingsFile, -99999999, INT_MAX, {laptop}, false},
        {"and in the older file", From::OlderFile, -99999999, INT_MAX, {laptop}, false},
        {"right of the only screen", From::SettingsFile, 2000, 300, {laptop}, false},
        {"on the screen", From::SettingsFile, 200, 150, {laptop}, true},
        {"on the screen, from the older file", From::OlderFile, 200, 150, {laptop}, true},
        {"on a second screen that is still there", From::SettingsFile, 2000, 300, {laptop, second}, true},
        {"no screens known", From::SettingsFile, -99999999, INT_MAX, {}, true},
    };
    struct Position {
        bool placed;
        int left, top;
    } unstored{};
    {
        TableRun nothingStored;
        const auto& w = nothingStored.table();
        unstored = {w.placed(), w.left(), w.top()};
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TableRun run;
        run.platform.screens = row.screens;
        const auto folder = run.platform.preferences;
        if (row.from == From::SettingsFile) {
            Dictionary stored;
            stored.setValue("self-left", PlistValue(row.left));
            stored.setValue("self-top", PlistValue(row.top));
            ASSERT_TRUE(XMLDictionary::SaveXML(stored, folder / SettingsFileName));
        } else {
            const auto fork =
                ResourceForkWriter().addText(3001, std::to_string(row.left)).addText(3002, std::to_string(row.top));
            writeWithCompanion(folder, "Tavrell Preferences", appleDouble(fork.bytes()));
        }

        auto& w = run.table();
        const Position expected = row.kept ? Position{true, row.left, row.top} : unstored;
        EXPECT_EQ(expected.placed, w.placed());
        EXPECT_EQ(expected.left, w.left());
        EXPECT_EQ(expected.top, w.top());

        w.Close();
        Dictionary written;
        ASSERT_TRUE(XMLDictionary::LoadXML(written, folder / SettingsFileName));
        EXPECT_EQ(expected.left, written.value("self-left").integer());
        EXPECT_EQ(expected.top, written.value("self-top").integer());
    }
}

// ---- A settings file that cannot be read at start ----

namespace fs = std::filesystem;

const std::string ReadingMessage = "An error occurred when reading or creating the Settings file.";
const std::string SavingMessage = "An error occurred whilst saving to the Settings file.";

fs::path settingsFile(const TableRun& run) { return run.platform.preferences / SettingsFileName; }

// A run whose settings name cannot be read at start, beside an older file:
// the table opens on its defaults after the reading message (the older file
// does not name the dealer), and at close the file cannot be saved either.
void openAndCloseUnread(TableRun& run) {
    auto& w = run.table();
    EXPECT_EQ(std::vector<std::string>{ReadingMessage}, run.platform.messages);
    EXPECT_EQ("testhost", w.computername->text());
    run.platform.messages.clear();
    w.Close();
    EXPECT_EQ((std::vector<std::string>{ReadingMessage, SavingMessage}), run.platform.messages);
}

// An older version's settings file, which a first start would take over,
// naming the dealer "Oldie".
void placeOlderSettings(const TableRun& run) {
    writeWithCompanion(run.platform.preferences, "Tavrell Preferences",
                       appleDouble(ResourceForkWriter().addText(1002, "Oldie").bytes()));
}

// The regular files of a settings folder, to carry from one run to the next.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = contentsOf(entry.path());
    }
    return files;
}

// Twice the game starts while its settings file is caught half rewritten,
// and by the time it closes the rewrite is done. Each time the player's file
// is kept, under a name of its own, before the game writes its own.
TEST(OpenCloseUnreadableFile, AFileUnreadableAtStartIsKeptAtCloseUnderANameOfItsOwn) {
    const auto theirs = [](int episode) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "\t<key>computername</key>\n\t<string>Episode " +
               std::to_string(episode) + "</string>\n</dict>\n</plist>\n";
    };
    std::map<std::string, std::string> folder;
    for (const int episode : {1, 2}) {
        SCOPED_TRACE(episode);
        TableRun run;
        for (const auto& [name, bytes] : folder) writeText(run.platform.preferences / name, bytes);
        writeText(settingsFile(run), theirs(episode).substr(0, theirs(episode).size() / 2));
        run.table();
        EXPECT_EQ(std::vector<std::string>{ReadingMessage}, run.platform.messages);

        writeText(settingsFile(run), theirs(episode));
        run.platform.messages.clear();
        run.table().Close();
        EXPECT_TRUE(run.platform.messages.empty());
        folder = filesIn(run.platform.preferences);
        EXPECT_NE(std::string::npos, folder[SettingsFileName].find("versionnumberlastused"));
    }
    const std::string kept = std::string(SettingsFileName) + ".bad";
    EXPECT_EQ(theirs(1), folder[kept]);
    EXPECT_EQ(theirs(2), folder[kept + "-2"]);
    EXPECT_EQ(3u, folder.size());   // the game's file and the two copies
}

// A loop of links where the settings file belongs may hide the player's
// file; it is not taken for a first start, and is still there after close.
TEST(OpenCloseUnreadableFile, ALoopOfLinksIsAFileThatCannotBeRead) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> make;
    } rows[] = {
        {"a link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }},
        {"two links to each other",
         [](const fs::path& file) {
             const fs::path other = file.string() + "-other";
             fs::create_symlink(other.filename(), file);
             fs::create_symlink(file.filename(), other);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TableRun run;
        placeOlderSettings(run);
        const fs::path file = settingsFile(run);
        row.make(file);
        const fs::path target = fs::read_symlink(file);
        openAndCloseUnread(run);
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(target, fs::read_symlink(file));
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + ".bad")));
    }
}

// A settings folder that may be listed but not entered hides the file in it
// just the same; the file is there again, as it was, once the folder opens.
TEST(OpenCloseUnreadableFile, AFolderThatMayNotBeEnteredHidesTheFileInIt) {
    if (geteuid() == 0) GTEST_SKIP() << "root enters every folder";
    TableRun run;
    placeOlderSettings(run);
    const std::string theirs =
        "<plist version=\"1.0\"><dict><key>computername</key><string>Rosa</string></dict></plist>";
    writeText(settingsFile(run), theirs);
    const fs::path folder = run.platform.preferences;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_write);
    openAndCloseUnread(run);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(theirs, contentsOf(settingsFile(run)));
}

// A link to a file not made yet is still no settings file: the older file
// is taken over, and the settings file is made where the link points.
TEST(OpenCloseUnreadableFile, ALinkToAFileNotMadeYetIsStillAFirstStart) {
    TableRun run;
    placeOlderSettings(run);
    const fs::path target = run.platform.root() / "kept elsewhere";
    fs::create_symlink(target, settingsFile(run));

    auto& w = run.table();
    EXPECT_TRUE(run.platform.messages.empty());
    EXPECT_EQ("Oldie", w.computername->text());
    w.Close();
    EXPECT_TRUE(run.platform.messages.empty());
    EXPECT_TRUE(fs::is_symlink(settingsFile(run)));
    EXPECT_NE(std::string::npos, contentsOf(target).find("Oldie"));
}

}  // namespace
}  // namespace tavrell::test
