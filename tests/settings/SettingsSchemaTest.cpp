// The settings file as the table writes it at close and reads it at open:
// every key with its type, names cleaned, money as whole numbers but the bank
// with its cents, a game in progress carried over, keys of other versions
// kept, and values the game cannot use brought back into range.
#include "settings/PropertyList.h"
#include "settings/SettingsSchema.h"
#include "tests/support/Files.h"
#include "tests/table/TableFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

// The name of the settings file inside the platform's preferences folder.
constexpr const char* Name = "com.hushgrove.tavrell";
// These are the limits of the 32-bit whole numbers the file stores money in; money beyond them is
// clamped to them.
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();

using Entries = std::vector<std::pair<std::string, PlistValue>>;

// The path is built from the run's preferences folder at each call, so a test that points
// preferences elsewhere gets the new path.
fs::path settingsFile(const TableRun& run) { return run.platform.preferences / Name; }

// Writes the entries as an XML property list where the table will look. It must run before the
// run's table() is first called, because that call is where the table opens and reads the file.
void seed(const TableRun& run, const Entries& entries) {
    Dictionary dictionary;
    for (const auto& [key, value] : entries) dictionary.setValue(key, value);
    ASSERT_TRUE(XMLDictionary::SaveXML(dictionary, settingsFile(run)));
}

// A failed load is reported but does not stop the test, and the dictionary comes back with
// whatever was read.
Dictionary onDisk(const TableRun& run) {
    Dictionary dictionary;
    EXPECT_TRUE(XMLDictionary::LoadXML(dictionary, settingsFile(run)));
    return dictionary;
}

// row("moneyreached", 3) gives "moneyreached3", the key of the fourth high-score row.
std::string row(const char* stem, int n) { return stem + std::to_string(n); }

// A table far from its defaults, every value one the game can play with.
void playAWhile(Mainwin& w) {
    w.computerplayto = 16;
    w.computerplaytosoft = 19;
    w.setTop(33);
    w.setLeft(44);
    w.newbanklevel = 2500.75;
    w.pWinningsAmount = 2;
    w.numberofdecks = 6;
    w.pNewCardPercentage = 75;
    w.pCashRegisterVolume = 1;
    w.pDealCardVolume = 2;
    w.pCoinsVolume = 3;
    w.pShuffleCardsVolume = 4;
    w.pBlackJackSoundVolume = 1;
    w.setBackColor({10, 20, 30});
    w.setHasBackColor(true);
    w.computername->setText("Rosa\tBlue\xE2\x82\xAC");
    w.pHighScoreColumnWidths = "120,60,60";
    w.doubletavrell = false;
    w.fivecardcharlieon = true;
    w.computerstop = false;
    w.showtotals = false;
    w.autoversioncheck = true;
    w.cashregisterenabled = false;
    w.shuffleenabled = false;
    w.coinsenabled = false;
    w.PlayUsingKeys = false;
    w.dealtwocomputercards = true;
    w.dealnewcardssound = false;
    w.pBlackJackSoundPlay = false;
    w.pOfferInsurance = false;
    w.pHideShuffleWindow = true;
    w.pDealerWinsIfBust = true;
    w.pDoNotShowReminder = true;
    w.pHighScoresSortedColumn = 2;
    w.pHighScoresSortedDirection = -1;
    for (std::size_t n = 0; n < 5; ++n) {
        // Row 0 gets 5000.99, which is written as 5000; each later row is 1000 lower.
        w.moneyreached[n] = 5000.99 - 1000.0 * static_cast<double>(n);
        w.playerreached[n] = "Pat\x01" + std::to_string(n);
        w.playerstarted[n] = "1000";
        w.playerdate[n] = "2026-12-0" + std::to_string(n + 1);
        w.pNumberOfRoundsWon[n] = std::to_string(10 + n);
        w.pNumberOfRoundsLost[n] = std::to_string(20 + n);
    }
    w.walkedaway = false;
    w.pTargetMoney = 1234.56;
    w.moneyamount->setText("Bank: $1234.56");
    w.Compwin->setText("3");
    w.playerwin->setText(" 4");
    w.currentmoneyreached = 1500.5;
    w.moneystartedon = 1000.9;
    // The two adjacent literals stop \x1F from taking the "e" as another hex digit.
    w.playername->setText("Ann\x1F" "e");
}

// What a table far from its defaults writes.
Dictionary writtenAfterPlaying(std::string& text) {
    TableRun first;
    playAWhile(first.table());
    first.table().writetoprefsfile();
    text = contentsOf(settingsFile(first));
    return onDisk(first);
}

// The expected schema has 22 integer keys and 18 boolean keys. It also has 6 string keys plus, for
// each of five high-score rows, one integer and five strings. That makes 76 keys, and the count
// check below holds the file to exactly that.
TEST(SettingsSchema, EveryKeyIsWrittenWithItsTypeAndReadBackIntoAFreshTable) {
    std::string text;
    const Dictionary disk = writtenAfterPlaying(text);
    std::vector<std::pair<std::string, PlistType>> types;
    for (const char* key : {"versionnumberlastused", "computerplayto", "computerplaytosoft", "self-top", "self-left",
                            "newbanklevel", "pWinningsAmount", "numberofdecks", "pNewCardPercentage",
                            "pCashRegisterVolume", "pDealCardVolume", "pCoinsVolume", "pShuffleCardsVolume",
                            "pBlackJackSoundVolume", "MeBackColorRed", "MeBackColorGreen", "MeBackColorBlue",
                            "HighScoresSortedColumn", "HighScoresSortedDirection", "pTargetMoney",
                            "currentmoneyreached", "moneystartedon"}) {
        types.emplace_back(key, PlistType::Integer);
    }
    for (const char* key : {"DoNotShowReminder", "doubletavrell", "fivecardcharlieon", "computerstop", "showtotals",
                            "autoversioncheck", "cashregisterenabled", "shuffleenabled", "coinsenabled",
                            "playusingkeys", "dealtwocomputercards", "dealnewcardssound", "pBlackJackSoundPlay",
                            "pOfferInsurance", "pHideShuffleWindow", "pDealerWinsIfBust", "selfbackcolor",
                            "walkedaway"}) {
        types.emplace_back(key, PlistType::Boolean);
    }
    for (const char* key :
         {"computername", "pHighScoreColumnWidths", "Compwin-text", "playerwin-text", "moneyamounttext", "playername"}) {
        types.emplace_back(key, PlistType::String);
    }
    for (int n = 0; n < 5; ++n) {
        types.emplace_back(row("moneyreached", n), PlistType::Integer);
        for (const char* stem :
             {"playerreached", "playerstarted", "playerdate", "pNumberOfRoundsWon", "pNumberOfRoundsLost"}) {
            types.emplace_back(row(stem, n), PlistType::String);
        }
    }
    // The count plus a presence check for each key means the file has no key beyond this list.
    EXPECT_EQ(types.size(), disk.count());
    for (const auto& [key, type] : types) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(disk.hasKey(key));
        EXPECT_EQ(type, disk.value(key).type());
    }
    // Names are cleaned on the way out; money loses its cents, but the bank
    // label keeps them.
    EXPECT_EQ(PlistValue(CurrentVersionNumber), disk.value("versionnumberlastused"));
    // The tab and the trailing multi-byte character each become one space.
    EXPECT_EQ(PlistValue("Rosa Blue "), disk.value("computername"));
    EXPECT_EQ(PlistValue("Ann e"), disk.value("playername"));
    EXPECT_EQ(PlistValue("Pat 0"), disk.value("playerreached0"));
    // Money is truncated, not rounded: 2500.75 becomes 2500 and 1234.56 becomes 1234.
    EXPECT_EQ(PlistValue(2500), disk.value("newbanklevel"));
    EXPECT_EQ(PlistValue(1234), disk.value("pTargetMoney"));
    EXPECT_EQ(PlistValue("Bank: $1234.56"), disk.value("moneyamounttext"));

    TableRun second;
    // The bytes go into the second run's folder before its table() is first called, so that table
    // opens on them.
    std::ofstream(settingsFile(second), std::ios::binary) << text;
    const Mainwin& w = second.table();
    EXPECT_EQ(CurrentVersionNumber, w.pVersionLastUsed);
    EXPECT_TRUE(w.pDoNotShowReminder);
    EXPECT_EQ(16, w.computerplayto);
    EXPECT_EQ(19, w.computerplaytosoft);
    EXPECT_EQ(33, w.top());
    EXPECT_EQ(44, w.left());
    // The cents dropped on disk stay dropped: 2500.75 went in and 2500.0 comes out.
    EXPECT_EQ(2500.0, w.newbanklevel);
    EXPECT_EQ(2, w.pWinningsAmount);
    EXPECT_EQ(6, w.numberofdecks);
    EXPECT_EQ(75, w.pNewCardPercentage);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 1}),
              (std::vector<int>{w.pCashRegisterVolume, w.pDealCardVolume, w.pCoinsVolume, w.pShuffleCardsVolume,
                                w.pBlackJackSoundVolume}));
    EXPECT_EQ((tk::Color{10, 20, 30}), w.backColor());
    EXPECT_TRUE(w.hasBackColor());
    EXPECT_EQ("Rosa Blue ", w.computername->text());
    // computerwintext shows the same cleaned name as computername.
    EXPECT_EQ("Rosa Blue ", w.computerwintext->text());
    EXPECT_EQ("120,60,60", w.pHighScoreColumnWidths);
    EXPECT_EQ((std::vector<bool>{false, true, false, false, true, false, false, false, false, true, false, false, false,
                                 true, true}),
              (std::vector<bool>{w.doubletavrell, w.fivecardcharlieon, w.computerstop, w.showtotals,
                                 w.autoversioncheck, w.cashregisterenabled, w.shuffleenabled, w.coinsenabled,
                                 w.PlayUsingKeys, w.dealtwocomputercards, w.dealnewcardssound, w.pBlackJackSoundPlay,
                                 w.pOfferInsurance, w.pHideShuffleWindow, w.pDealerWinsIfBust}));
    EXPECT_EQ(2, w.pHighScoresSortedColumn);
    EXPECT_EQ(-1, w.pHighScoresSortedDirection);
    for (std::size_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(5000.0 - 1000.0 * static_cast<double>(n), w.moneyreached[n]);
        EXPECT_EQ("Pat " + std::to_string(n), w.playerreached[n]);
        EXPECT_EQ("1000", w.playerstarted[n]);
        EXPECT_EQ("2026-12-0" + std::to_string(n + 1), w.playerdate[n]);
        EXPECT_EQ(std::to_string(10 + n), w.pNumberOfRoundsWon[n]);
        EXPECT_EQ(std::to_string(20 + n), w.pNumberOfRoundsLost[n]);
    }
    // walkedaway was false when the file was written, so the game in progress is carried over.
    EXPECT_TRUE(w.savedgameloaded);
    EXPECT_FALSE(w.walkedaway);
    // The file holds 1234 for pTargetMoney, yet the table comes back with 1234.56, the figure in
    // the saved bank label.
    EXPECT_EQ(1234.56, w.pTargetMoney);
    EXPECT_EQ("Bank: $1234.56", w.moneyamount->text());
    EXPECT_EQ("3", w.Compwin->text());
    EXPECT_EQ(" 4", w.playerwin->text());
    // 1500.5 and 1000.9 went in, and both come back without their fractions.
    EXPECT_EQ(1500.0, w.currentmoneyreached);
    EXPECT_EQ(1000.0, w.moneystartedon);
    EXPECT_EQ("Ann e", w.playername->text());
    EXPECT_EQ("Ann e", w.playerwintext->text());
    EXPECT_TRUE(second.platform.messages.empty());
}

// A settings file written by an earlier build, with every setting away from
// its default, a game in progress, five high-score rows and a key of another
// version: opening and closing the table writes it again byte for byte.
TEST(SettingsSchema, AFileFromAnEarlierBuildIsWrittenAgainByteForByte) {
    // The fixture is read from the source tree through TAVRELL_SOURCE_DIR. The whole file is
    // compared as text, so key order, formatting and every value must match what the earlier build
    // wrote.
    const auto fixture = fs::path(TAVRELL_SOURCE_DIR) / "tests" / "settings" / "data" / Name;
    const std::string before = contentsOf(fixture);
    // An empty before would let two empty files compare equal.
    ASSERT_FALSE(before.empty());
    TableRun run;
    fs::copy_file(fixture, settingsFile(run));
    // The table is opened by run.table(), and Close writes the file.
    run.table().Close();
    EXPECT_EQ(before, contentsOf(settingsFile(run)));
    EXPECT_TRUE(run.platform.messages.empty());
}

// A value of the setting that differs from what a fresh table holds, and
// that the game can play with.
SettingValue otherThanDefault(const Mainwin& fresh, const Setting& setting) {
    // A version-marked setting always gets CurrentVersionNumber, which is what the table writes
    // for that key.
    if (setting.written == Written::AsThisVersion) return CurrentVersionNumber;
    // Booleans are flipped. Text gets the key and a two-byte character appended, which is valid
    // UTF-8 and so survives cleaning. A number takes the range's highest value, or its lowest when
    // it already holds the highest. For a list it takes the first choice, or the second when the
    // first is current. When any value is allowed it takes seven more. For example, within(15, 20)
    // holding 17 gives 20, and holding 20 gives 15.
    const SettingValue current = valueOf(fresh, setting.field);
    if (const auto* flag = std::get_if<bool>(&current)) return !*flag;
    if (const auto* text = std::get_if<std::string>(&current)) return *text + setting.key + " \xC3\xA9";
    const int now = std::get<std::int32_t>(current);
    const SettingRange& range = setting.range;
    switch (range.kind) {
    case SettingRange::Within: return range.highest != now ? range.highest : range.lowest;
    case SettingRange::OneOf: return range.choices[0] != now ? range.choices[0] : range.choices[1];
    case SettingRange::Any: break;
    }
    return now + 7;
}

// Every row of the settings table and every high-score column, away from
// its default, comes back from the file as it went in.
TEST(SettingsSchema, EverySettingOfTheTableSurvivesARoundTrip) {
    std::set<std::string> keys;
    std::vector<SettingField> fields;
    for (const Setting& setting : settingsTable()) {
        // Every key and every field must appear once. A repeat would make two rows share one place
        // and spoil the index-by-index comparison below.
        EXPECT_TRUE(keys.insert(setting.key).second) << setting.key;
        EXPECT_EQ(fields.end(), std::find(fields.begin(), fields.end(), setting.field)) << setting.key;
        fields.push_back(setting.field);
    }

    std::vector<SettingValue> values;
    fs::path file;
    std::string bytes;
    {
        // The first run is scoped so it ends before the second starts; only the written bytes pass
        // between them.
        TableRun run;
        auto& w = run.table();
        for (const Setting& setting : settingsTable()) {
            // values is filled in table order, so values[i] pairs with settingsTable()[i] below.
            values.push_back(otherThanDefault(w, setting));
            store(w, setting.field, values.back());
        }
        for (std::size_t n = 0; n < 5; ++n) {
            // The amounts are whole numbers because money loses its fractions on the way to the
            // file.
            w.moneyreached[n] = 9000.0 + static_cast<double>(n);
            w.playerreached[n] = "name " + std::to_string(n);
            w.playerstarted[n] = "started " + std::to_string(n);
            w.playerdate[n] = "date " + std::to_string(n);
            w.pNumberOfRoundsWon[n] = "won " + std::to_string(n);
            w.pNumberOfRoundsLost[n] = "lost " + std::to_string(n);
        }
        w.Close();
        bytes = contentsOf(settingsFile(run));
    }
    TableRun run;
    // With no screens to judge it by, the position comes back as stored.
    run.platform.screens.clear();
    // The file goes in before table() is first called on the next line.
    std::ofstream(settingsFile(run), std::ios::binary) << bytes;
    const auto& w = run.table();
    for (std::size_t i = 0; i < settingsTable().size(); ++i) {
        SCOPED_TRACE(settingsTable()[i].key);
        EXPECT_EQ(values[i], valueOf(w, settingsTable()[i].field));
    }
    for (std::size_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(9000.0 + static_cast<double>(n), w.moneyreached[n]);
        EXPECT_EQ("name " + std::to_string(n), w.playerreached[n]);
        EXPECT_EQ("started " + std::to_string(n), w.playerstarted[n]);
        EXPECT_EQ("date " + std::to_string(n), w.playerdate[n]);
        EXPECT_EQ("won " + std::to_string(n), w.pNumberOfRoundsWon[n]);
        EXPECT_EQ("lost " + std::to_string(n), w.pNumberOfRoundsLost[n]);
    }
    EXPECT_TRUE(run.platform.messages.empty());
}

TEST(SettingsSchema, OpeningRestoresTheGameOnlyWhenItWasStillGoing) {
    // The same saved game is seeded once with walkedaway false and once with it true, and only the
    // first is restored. After an ended game the table shows "Bank: $1000.00", a target of 0 and
    // the default names. A game marked in progress with nothing else saved still counts as
    // restored, with its controls enabled and the bank label reading "Bank: $0".
    const Entries savedGame = {
        {"pTargetMoney", 1234},         {"Compwin-text", "3"},  {"playerwin-text", " 4"},
        {"currentmoneyreached", 1500},  {"moneystartedon", 1000}, {"moneyamounttext", "Bank: $1234.56"},
        {"playername", "Ann"},
    };
    struct Row {
        const char* name;
        Entries entries;
        bool restored;
        const char* bank;
        double target;
        const char* dealerWins;
        const char* player;
    };
    Entries going = savedGame;
    going.emplace_back("walkedaway", false);
    Entries ended = savedGame;
    ended.emplace_back("walkedaway", true);
    const Row rows[] = {
        {"a game in progress", going, true, "Bank: $1234.56", 1234.56, "3", "Ann"},
        {"a game that had ended", ended, false, "Bank: $1000.00", 0.0, "0", "Test Player"},
        {"in progress, but nothing of it saved", {{"walkedaway", false}}, true, "Bank: $0", 0.0, "0", "Test Player"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TableRun run;
        seed(run, r.entries);
        const Mainwin& w = run.table();
        // walkedaway is always the opposite of restored, and the three betting controls are
        // enabled exactly when the game is restored.
        EXPECT_EQ(r.restored, w.savedgameloaded);
        EXPECT_EQ(!r.restored, w.walkedaway);
        EXPECT_EQ(r.restored, w.bWalkAway->enabled());
        EXPECT_EQ(r.restored, w.bPlaceBet->enabled());
        EXPECT_EQ(r.restored, w.betplaced->enabled());
        EXPECT_EQ(r.bank, w.moneyamount->text());
        EXPECT_EQ(r.target, w.pTargetMoney);
        EXPECT_EQ(r.dealerWins, w.Compwin->text());
        EXPECT_EQ(r.player, w.playername->text());
        EXPECT_EQ(r.player, w.playerwintext->text());
    }
}

TEST(SettingsSchema, KeysOfOtherVersionsAndAnEndedGamesSaveSurviveAClose) {
    // Close keeps keys the table does not know, a nested dictionary among them. It also keeps an
    // ended game's target and bank label as stored. At the same time it writes its own settings at
    // their defaults, such as 2 decks and the "Test Player" name. The ended game's dealer wins
    // were never stored and are not written.
    TableRun run;
    auto nested = std::make_shared<Dictionary>();
    nested->setValue("inner", 2.5);
    const Entries kept = {
        {"fromAnotherVersion", "keep me"}, {"nested", nested},         {"walkedaway", true},
        {"pTargetMoney", 777},              {"moneyamounttext", "Bank: $777.00"},
    };
    seed(run, kept);
    run.table().Close();

    const Dictionary disk = onDisk(run);
    for (const auto& [key, value] : kept) {
        SCOPED_TRACE(key);
        EXPECT_EQ(value, disk.value(key));
    }
    EXPECT_EQ(PlistValue(2), disk.value("numberofdecks"));
    EXPECT_EQ(PlistValue("Test Player"), disk.value("playername"));
    EXPECT_FALSE(disk.hasKey("Compwin-text"));
}

TEST(SettingsSchema, AnUnreadableFileLeavesTheDefaultsAndIsKeptAsideAtClose) {
    // The file is cut off mid-value, so none of it is used, not even the 8 decks it starts to set.
    // By the end of Close the reading message has shown twice. The damaged file has also been kept
    // with ".bad" added to its name, and a new file with the defaults stands in its place.
    TableRun run;
    std::ofstream(settingsFile(run)) << "<plist><dict><key>numberofdecks</key><integer>8";
    auto& w = run.table();
    EXPECT_EQ(2, w.numberofdecks);
    EXPECT_EQ(1000.0, w.newbanklevel);
    w.Close();

    const std::string unreadable = "An error occurred when reading or creating the Settings file.";
    EXPECT_EQ((std::vector<std::string>{unreadable, unreadable}), run.platform.messages);
    EXPECT_TRUE(fs::exists(settingsFile(run).string() + ".bad"));
    EXPECT_EQ(PlistValue(2), onDisk(run).value("numberofdecks"));
}

// Whatever stands at the settings file's name that is not a file: the game
// starts on its defaults after the reading message, and at close says the
// settings could not be saved and leaves the thing where it was.
TEST(SettingsSchema, SomethingOtherThanAFileInItsPlaceIsNeitherReadNorReplaced) {
    const std::string unreadable = "An error occurred when reading or creating the Settings file.";
    const std::string savingFailed = "An error occurred whilst saving to the Settings file.";
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> put;
        fs::file_type type;   // of what the name leads to, links followed
    } const rows[] = {
        {"a folder", [](auto& at) { fs::create_directories(at / "inside"); }, fs::file_type::directory},
        // Opening a pipe for reading would wait for a writer for ever.
        {"a named pipe", [](auto& at) { ASSERT_EQ(0, ::mkfifo(at.c_str(), 0600)); }, fs::file_type::fifo},
        // Reading it would never come to an end.
        {"a link to an endless device", [](auto& at) { fs::create_symlink("/dev/zero", at); },
         fs::file_type::character},
        {"a link to a folder", [](auto& at) { fs::create_directory_symlink(at.parent_path(), at); },
         fs::file_type::directory},
    };
    for (const auto& row : rows) {
        // Each row puts something at the settings file's name: a folder, a named pipe, a link to
        // /dev/zero, or a link to the folder that holds it.
        SCOPED_TRACE(row.name);
        TableRun run;
        const fs::path at = settingsFile(run);
        row.put(at);
        // This is recorded before the table runs, so the check after Close compares with what the
        // row made.
        const bool link = fs::is_symlink(at);
        auto& w = run.table();
        EXPECT_EQ(std::vector<std::string>{unreadable}, run.platform.messages);
        EXPECT_EQ(2, w.numberofdecks);
        // With nothing read, no game is in progress.
        EXPECT_TRUE(w.walkedaway);

        w.Close();
        // Close shows the reading message again, then the saving message, and quits once.
        EXPECT_EQ((std::vector<std::string>{unreadable, unreadable, savingFailed}), run.platform.messages);
        EXPECT_EQ(1, run.platform.quits);
        EXPECT_EQ(link, fs::is_symlink(at));
        // fs::status follows links, so for a link this is the type of what it points at, which
        // must not have changed.
        EXPECT_EQ(row.type, fs::status(at).type());
        // Neither a temporary file nor a kept-aside copy may be left beside it.
        EXPECT_FALSE(fs::exists(at.string() + ".tmp"));
        EXPECT_FALSE(fs::exists(at.string() + ".bad"));
    }
}

// A settings folder that is a file: one box at close for the folder and one
// for the settings that could not be stored, not one per key.
TEST(SettingsSchema, AnUnusableSettingsFolderCostsTwoMessagesToQuit) {
    TableRun run;
    // Preferences points at a regular file, so nothing under it can be read or created. Opening
    // shows no message; both messages arrive at Close, with a single quit.
    const auto regularFile = run.platform.root() / "config file";
    std::ofstream(regularFile) << "x";
    run.platform.preferences = regularFile;
    auto& w = run.table();
    EXPECT_TRUE(run.platform.messages.empty());
    w.Close();
    EXPECT_EQ((std::vector<std::string>{"An error occurred whilst reading or creating the Settings file.",
                                        "Error Creating Preferences File!!!\n\nYou must call InitPrefFile() to "
                                        "initialize the preferences first!"}),
              run.platform.messages);
    EXPECT_EQ(1, run.platform.quits);
}

TEST(SettingsSchema, ValuesTheGameCannotUseAreBroughtIntoRangeAndNoOthers) {
    // Each row seeds the file, opens a table and reads one field through a pointer to member.
    // Decks of 3 or 0 fall back to 2, while 1 and 8 are kept. Percentages of 39 and 91 become 50,
    // while 40 and 90 are kept. Volumes of 0, -1, 6 and the largest int become 5. Winnings of -1
    // or 3 become 0. The soft stop is also raised to computerplayto: with 19 and 16 it reads 19,
    // and with 19 and no soft value stored it reads 19 too.
    struct Row {
        Entries entries;
        int Mainwin::*field;
        int expected;
    };
    const Row rows[] = {
        {{{"numberofdecks", 3}}, &Mainwin::numberofdecks, 2},
        {{{"numberofdecks", 0}}, &Mainwin::numberofdecks, 2},
        {{{"numberofdecks", 8}}, &Mainwin::numberofdecks, 8},
        {{{"numberofdecks", 1}}, &Mainwin::numberofdecks, 1},
        {{{"pNewCardPercentage", 39}}, &Mainwin::pNewCardPercentage, 50},
        {{{"pNewCardPercentage", 91}}, &Mainwin::pNewCardPercentage, 50},
        {{{"pNewCardPercentage", 40}}, &Mainwin::pNewCardPercentage, 40},
        {{{"pNewCardPercentage", 90}}, &Mainwin::pNewCardPercentage, 90},
        {{{"pCashRegisterVolume", 0}}, &Mainwin::pCashRegisterVolume, 5},
        {{{"pDealCardVolume", 6}}, &Mainwin::pDealCardVolume, 5},
        {{{"pCoinsVolume", -1}}, &Mainwin::pCoinsVolume, 5},
        {{{"pShuffleCardsVolume", 1}}, &Mainwin::pShuffleCardsVolume, 1},
        {{{"pBlackJackSoundVolume", Highest}}, &Mainwin::pBlackJackSoundVolume, 5},
        {{{"pWinningsAmount", -1}}, &Mainwin::pWinningsAmount, 0},
        {{{"pWinningsAmount", 3}}, &Mainwin::pWinningsAmount, 0},
        {{{"pWinningsAmount", 2}}, &Mainwin::pWinningsAmount, 2},
        {{{"computerplayto", 14}}, &Mainwin::computerplayto, 17},
        {{{"computerplayto", 21}}, &Mainwin::computerplayto, 17},
        {{{"computerplayto", 15}}, &Mainwin::computerplayto, 15},
        {{{"computerplaytosoft", 21}}, &Mainwin::computerplaytosoft, 18},
        {{{"computerplaytosoft", 14}}, &Mainwin::computerplaytosoft, 18},
        {{{"computerplayto", 20}, {"computerplaytosoft", 20}}, &Mainwin::computerplaytosoft, 20},
        {{{"computerplayto", 19}, {"computerplaytosoft", 16}}, &Mainwin::computerplaytosoft, 19},
        {{{"computerplayto", 19}}, &Mainwin::computerplaytosoft, 19},
        // Not a setting the game plays by: kept as stored.
        {{{"HighScoresSortedColumn", 9}}, &Mainwin::pHighScoresSortedColumn, 9},
    };
    for (const auto& r : rows) {
        // Every row's last entry holds an integer, so the label names the key and value that the
        // row is about.
        SCOPED_TRACE(r.entries.back().first + " " + std::to_string(r.entries.back().second.integer()));
        TableRun run;
        seed(run, r.entries);
        EXPECT_EQ(r.expected, run.table().*r.field);
    }
}

// A range allows its values and no others. A list of choices is exactly the
// list given, however short: nothing, 0 least of all, pads it out.
TEST(SettingsSchema, ARangeAllowsItsValuesAndNoOthers) {
    static constexpr int Three[] = {1, 2, 4};
    static constexpr int One[] = {7};
    struct Row {
        const char* name;
        SettingRange range;
        std::vector<int> allowed;
        std::vector<int> refused;
    };
    // A default-built range allows every int, both limits included. The refused lists include 0 to
    // show that a short list of choices is not padded.
    const Row rows[] = {
        {"three choices", oneOf(Three), {1, 2, 4}, {0, -1, 3, 5, 8}},
        {"one choice", oneOf(One), {7}, {0, 6, 8}},
        {"from 15 to 20", within(15, 20), {15, 17, 20}, {0, 14, 21}},
        {"anything", {}, {0, Lowest, Highest}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const int value : row.allowed) EXPECT_TRUE(row.range.allows(value)) << value;
        for (const int value : row.refused) EXPECT_FALSE(row.range.allows(value)) << value;
    }
}

TEST(SettingsSchema, MoneyBeyondTheFilesWholeNumbersStopsAtTheirLimit) {
    {
        TableRun run;
        auto& w = run.table();
        w.walkedaway = false;
        w.newbanklevel = 1e12;
        w.pTargetMoney = -1e12;
        w.moneyreached[0] = 3e9;
        w.writetoprefsfile();
        const Dictionary disk = onDisk(run);
        EXPECT_EQ(PlistValue(Highest), disk.value("newbanklevel"));
        EXPECT_EQ(PlistValue(Lowest), disk.value("pTargetMoney"));
        EXPECT_EQ(PlistValue(Highest), disk.value("moneyreached0"));
    }
    TableRun second;
    // Reading clamps as well: 99999999999 in the file loads as Highest.
    std::ofstream(settingsFile(second)) << "<plist version=\"1.0\"><dict><key>newbanklevel</key>"
                                           "<integer>99999999999</integer></dict></plist>";
    EXPECT_EQ(static_cast<double>(Highest), second.table().newbanklevel);
}

TEST(SettingsSchema, ABankStillCountingIsSavedAsTheBankItCountsTo) {
    // The bank label counts up toward pTargetMoney on a timer, and after the test clock advances
    // by 20 it is still short of $1100.00. Saving writes the figure it counts to and leaves the
    // label where the count had reached.
    TableRun run;
    auto& w = run.table();
    w.walkedaway = false;
    w.moneyamount->setText("Bank: $1000.00");
    w.pTargetMoney = 1100;
    w.moneyspinningtimer->setMode(tk::Timer::Multiple);
    run.clock.advance(20);
    const std::string midCount = w.moneyamount->text();
    ASSERT_NE("Bank: $1100.00", midCount);

    w.writetoprefsfile();
    EXPECT_EQ(PlistValue("Bank: $1100.00"), onDisk(run).value("moneyamounttext"));
    EXPECT_EQ(midCount, w.moneyamount->text());
}

// A parser we did not write reads every kind of file the table writes.
TEST(SettingsSchema, EveryFileTheTableWritesLoadsInPythonsPlistlib) {
    // Three files are collected. One is a table far from its defaults. One is seeded with raw
    // data, a list holding markup characters and a date, and a negative real, and has names full
    // of invalid bytes, control characters and "]]>". One is written at close after an unreadable
    // file.
    std::vector<std::string> files;
    const auto keep = [&](const TableRun& run, const std::string& as) {
        const auto copy = fs::temp_directory_path() / as;
        fs::copy_file(settingsFile(run), copy, fs::copy_options::overwrite_existing);
        files.push_back(copy.string());
    };
    // The copies are named with the process id so that runs side by side do not overwrite each
    // other's.
    const std::string tag = "tavrell-schema-" + std::to_string(::getpid()) + "-";
    {
        TableRun run;
        playAWhile(run.table());
        run.table().writetoprefsfile();
        keep(run, tag + "played");
    }
    {
        TableRun run;
        auto block = MemoryBlock{0, 1, 2, 250, 255};
        auto list = std::make_shared<Collection>();
        list->add("a & b < c");
        list->add(PlistDate{2024, 2, 29, 23, 59, 58});
        seed(run, {{"data", block}, {"list", list}, {"real", -0.125}});
        auto& w = run.table();
        w.computername->setText("bad \xFF\xC0\xAF bytes \x01]]>");
        w.playerreached[0] = "\xEF\xBF\xBE & <tag>";
        w.pHighScoreColumnWidths = "\x7F\x0B";
        w.writetoprefsfile();
        keep(run, tag + "odd");
    }
    {
        TableRun run;
        std::ofstream(settingsFile(run)) << "not a plist";
        run.table().Close();
        keep(run, tag + "after-unreadable");
    }
    std::string command =
        "python3 -c 'import plistlib,sys\n"
        "for name in sys.argv[1:]:\n"
        "  try: plistlib.load(open(name,\"rb\"))\n"
        "  except Exception as error: sys.exit(name + \": \" + str(error))'";
    // Each path is wrapped in single quotes so the shell passes it as one argument.
    for (const auto& file : files) command += " '" + file + "'";
    // The script exits non-zero and names the first file plistlib cannot load, so that message
    // reaches the test output.
    const int status = std::system(command.c_str());
    // The copies are removed before the status is checked, so neither a skip nor a failure leaves
    // them behind.
    for (const auto& file : files) fs::remove(file);
    // 127 is the shell's status for a command it cannot find.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(0, status);
}

}  // namespace
}  // namespace tavrell::test
