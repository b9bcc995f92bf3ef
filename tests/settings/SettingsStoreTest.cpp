// The settings store: binding to the file, the type guard, what the player is
// told for each misuse, and that a failed or first write never costs the
// player the file they had.
#include "settings/XMLPreferences.h"

#include "settings/PropertyList.h"
#include "tests/support/AsAPlayer.h"
#include "tests/support/Files.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tavrell::test {
namespace {

using namespace XMLPreferences;
namespace fs = std::filesystem;

const std::string NoItem = "An error occurred whilst reading or creating the Settings file.";
const std::string Unreadable = "An error occurred when reading or creating the Settings file.";
const std::string NotBound =
    "Error Creating Preferences File!!!\n\nYou must call InitPrefFile() to initialize the preferences first!";
const std::string SavingFailed = "An error occurred whilst saving to the Settings file.";

std::string wrongType(const std::string& key) {
    return "Preferences Error!\n\nThis Key does not match the assigned Type!\nKey: " + key;
}

constexpr const char* Name = "com.hushgrove.tavrell";

// The store keeps an unreadable file under ".bad", then ".bad-2" up to this.
constexpr int MostKeptCopies = 100;

// One running program with its own preferences folder.
struct StoreRun {
    ScriptedPlatform platform;
    VirtualClock clock;
    tk::Application application{platform, clock};

    fs::path file() const { return platform.preferences / Name; }

    void seed(std::initializer_list<std::pair<const char*, PlistValue>> entries) {
        Dictionary dictionary;
        for (const auto& [key, value] : entries) dictionary.setValue(key, value);
        ASSERT_TRUE(XMLDictionary::SaveXML(dictionary, file()));
    }

    Dictionary onDisk() const {
        Dictionary dictionary;
        EXPECT_TRUE(XMLDictionary::LoadXML(dictionary, file()));
        return dictionary;
    }

    // Binds to a file holding `old` (a small settings file when empty), sets
    // a key, spoils the write and writes: the player is told, and the old
    // file is still there byte for byte.
    void expectFailedWriteKeepsOldFile(const std::string& old, const std::function<void()>& spoil) {
        if (old.empty()) {
            seed({{"n", 1}});
        } else {
            writeText(file(), old);
        }
        const std::string before = contentsOf(file());
        InitPrefFile(Name);
        SetPrefString("new", "value");
        spoil();
        platform.messages.clear();
        WritePrefFile();
        EXPECT_EQ(std::vector<std::string>{SavingFailed}, platform.messages);
        EXPECT_EQ(before, contentsOf(file()));
    }
};

struct SettingsStoreTest : ::testing::Test, StoreRun {};

TEST_F(SettingsStoreTest, AnUnboundStoreSaysSoOnceAndChangesNothing) {
    InitPrefFile("");
    EXPECT_TRUE(platform.messages.empty());

    EXPECT_EQ("d", GetPrefString("k", "d"));
    EXPECT_EQ(7, GetPrefInteger("k", 7));
    EXPECT_TRUE(GetPrefBoolean("k", true));
    SetPrefString("k", "v");
    SetPrefInteger("k", 1);
    SetPrefBoolean("k", true);
    WritePrefFile();
    EXPECT_EQ(std::vector<std::string>{NotBound}, platform.messages);
    EXPECT_EQ(nullptr, prefs());
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(0, platform.beeps);
}

// However many keys run into the same trouble, each message is shown once
// from one bind to the next: once while the table opens, once while it
// closes.
TEST_F(SettingsStoreTest, EachMessageIsShownOncePerBind) {
    // Two binds in a row, each reading and setting three keys.
    const auto twoBinds = [&](const std::function<void(const char* key)>& setKey,
                              const std::vector<std::string>& expected) {
        for (int bind = 0; bind < 2; ++bind) {
            SCOPED_TRACE(bind);
            platform.messages.clear();
            InitPrefFile(Name);
            for (const char* key : {"a", "b", "c"}) {
                EXPECT_EQ(3, GetPrefInteger(key, 3));
                setKey(key);
            }
            WritePrefFile();
            EXPECT_EQ(expected, platform.messages);
        }
    };
    const auto usable = platform.preferences;
    const auto regularFile = platform.root() / "a file";
    writeText(regularFile, "x");
    platform.preferences = regularFile;
    twoBinds([](const char* key) { SetPrefString(key, "v"); }, {NoItem, NotBound});

    platform.preferences = usable;
    seed({{"a", "text"}, {"b", "text"}, {"c", true}});
    twoBinds([](const char* key) { SetPrefInteger(key, 4); }, {wrongType("a")});
}

// Many applications run in one process under test; each starts unbound.
TEST(SettingsStoreLifetime, WhatOneApplicationBoundNeverReachesTheNext) {
    ScriptedPlatform platform;
    VirtualClock clock;
    std::optional<tk::Application> application;
    application.emplace(platform, clock);
    InitPrefFile(Name);
    SetPrefInteger("k", 1);
    application.reset();

    application.emplace(platform, clock);   // at the same address
    EXPECT_EQ(nullptr, prefs());
    EXPECT_EQ(9, GetPrefInteger("k", 9));
    EXPECT_EQ(std::vector<std::string>{NotBound}, platform.messages);
}

TEST_F(SettingsStoreTest, AMissingFileAndFolderBindQuietlyAndTheFirstWriteCreatesBoth) {
    platform.preferences = platform.root() / "no" / "such" / "folder";
    InitPrefFile(Name);
    ASSERT_NE(nullptr, prefFile());
    EXPECT_EQ(platform.preferences / Name, *prefFile());
    EXPECT_TRUE(fs::is_directory(platform.preferences));
    EXPECT_EQ("d", GetPrefString("s", "d"));

    SetPrefString("s", "text");
    SetPrefInteger("i", -3);
    SetPrefBoolean("b", false);
    WritePrefFile();

    EXPECT_TRUE(platform.messages.empty());
    Dictionary expected;
    expected.setValue("s", "text");
    expected.setValue("i", -3);
    expected.setValue("b", false);
    EXPECT_EQ(expected, onDisk());
}

TEST_F(SettingsStoreTest, AKeyOfAnotherTypeIsNeitherReadNorOverwritten) {
    seed({{"n", 17}, {"s", "17"}, {"b", true}});
    const std::string before = contentsOf(file());
    InitPrefFile(Name);
    EXPECT_EQ(17, GetPrefInteger("n", 0));
    EXPECT_EQ("17", GetPrefString("s", ""));
    EXPECT_TRUE(GetPrefBoolean("b", false));
    ASSERT_TRUE(platform.messages.empty());

    const struct {
        const char* key;
        std::function<void()> call;
    } rows[] = {
        {"n", [] { EXPECT_EQ("d", GetPrefString("n", "d")); }},
        {"s", [] { EXPECT_EQ(5, GetPrefInteger("s", 5)); }},
        {"b", [] { EXPECT_EQ(5, GetPrefInteger("b", 5)); }},
        {"n", [] { SetPrefString("n", "x"); }},
        {"s", [] { SetPrefInteger("s", 1); }},
        {"b", [] { SetPrefString("b", "x"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        InitPrefFile(Name);   // each message shows once per bind
        platform.messages.clear();
        row.call();
        EXPECT_EQ(std::vector<std::string>{wrongType(row.key)}, platform.messages);
    }
    WritePrefFile();
    EXPECT_EQ(before, contentsOf(file()));
}

TEST_F(SettingsStoreTest, ANewKeyTakesTheTypeOfItsFirstSet) {
    InitPrefFile(Name);
    SetPrefInteger("k", 4);
    SetPrefString("k", "4");
    EXPECT_EQ(std::vector<std::string>{wrongType("k")}, platform.messages);
    EXPECT_EQ(4, GetPrefInteger("k", 0));
}

TEST_F(SettingsStoreTest, ABindDropsWhatWasNotWrittenAndKeepsKeysNobodySets) {
    seed({{"n", 1}, {"other", "kept"}});
    InitPrefFile(Name);
    SetPrefInteger("n", 2);
    InitPrefFile(Name);
    EXPECT_EQ(1, GetPrefInteger("n", 0));
    SetPrefInteger("n", 3);
    WritePrefFile();

    Dictionary expected;
    expected.setValue("n", 3);
    expected.setValue("other", "kept");
    EXPECT_EQ(expected, onDisk());
}

TEST_F(SettingsStoreTest, WithoutAFolderToBeHadTheStoreKeepsItsBinding) {
    InitPrefFile(Name);
    const fs::path bound = *prefFile();
    SetPrefInteger("n", 1);

    const auto regularFile = platform.root() / "a file";
    writeText(regularFile, "x");
    for (const fs::path& folder : {fs::path(), regularFile}) {
        SCOPED_TRACE(folder);
        platform.preferences = folder;
        platform.messages.clear();
        InitPrefFile(Name);
        EXPECT_EQ(std::vector<std::string>{NoItem}, platform.messages);
        ASSERT_NE(nullptr, prefFile());
        EXPECT_EQ(bound, *prefFile());
        EXPECT_EQ(1, GetPrefInteger("n", 0));
    }
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsSetAsideBeforeTheFirstWriteReplacesIt) {
    const std::string garbage = "<plist version=\"1.0\"><dict><key>n</key><integer>1";
    writeText(file(), garbage);
    InitPrefFile(Name);
    EXPECT_EQ(std::vector<std::string>{Unreadable}, platform.messages);
    EXPECT_EQ(0, GetPrefInteger("n", 0));

    SetPrefInteger("n", 2);
    WritePrefFile();
    const auto aside = platform.preferences / (std::string(Name) + ".bad");
    EXPECT_EQ(garbage, contentsOf(aside));
    Dictionary expected;
    expected.setValue("n", 2);
    EXPECT_EQ(expected, onDisk());

    // The file now read is the game's own; the one set aside stays as it was.
    SetPrefInteger("n", 3);
    WritePrefFile();
    InitPrefFile(Name);
    SetPrefInteger("n", 4);
    WritePrefFile();
    EXPECT_EQ(garbage, contentsOf(aside));
    EXPECT_EQ(std::vector<std::string>{Unreadable}, platform.messages);
}

TEST(SettingsStoreFailedWrite, SaysSoAndLeavesTheOldFileAsItWas) {
    // A folder put where the store must write; not even root can write a
    // file where a folder stands.
    const auto block = [](const fs::path& name) { fs::create_directories(name / "in the way"); };
    const struct {
        const char* name;
        std::string old;
        std::function<void(const fs::path& file)> spoil;
    } rows[] = {
        // The new text goes to a temporary file first.
        {"the temporary file's name is taken", "", [&](const fs::path& file) { block(file.string() + ".tmp"); }},
        {"every name an unreadable file could be kept under is taken", "not a plist",
         [&](const fs::path& file) {
             block(file.string() + ".bad");
             for (int number = 2; number <= MostKeptCopies; ++number) {
                 block(file.string() + ".bad-" + std::to_string(number));
             }
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StoreRun run;
        run.expectFailedWriteKeepsOldFile(row.old, [&] { row.spoil(run.file()); });
    }
}

TEST_F(SettingsStoreTest, AFailedWriteIntoAReadOnlyFolderLeavesTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    expectFailedWriteKeepsOldFile("", [&] {
        fs::permissions(platform.preferences, fs::perms::owner_read | fs::perms::owner_exec);
    });
}

// ---- Keeping a file that a bind could not read ----

// A file's size and its first and last four bytes, enough to tell a copy of
// a large file by without reading it whole.
std::string sizeHeadAndTail(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) return "no file";
    std::ifstream in(file, std::ios::binary);
    std::string head(4, '\0');
    std::string tail(4, '\0');
    in.read(head.data(), 4);
    in.seekg(-4, std::ios::end).read(tail.data(), 4);
    return std::to_string(size) + " " + head + "..." + tail;
}

// Once a bind could not read the file, whatever stands there at the next
// write is kept first, even when the file reads fine by the time the store
// binds again: it may be the player's settings, caught half written or over
// the size cap a moment earlier, with nothing of them in the store.
TEST(SettingsStoreKeeping, WhatABindCouldNotReadIsKeptAtTheNextWriteEvenIfItReadsByThen) {
    Dictionary theirs;
    theirs.setValue("bank", 1234);
    const std::string good = XMLDictionary::ExportXMLString(theirs);
    // A file over the size cap, with something to tell its copy by at both ends.
    const auto overTheCap = [](const fs::path& file) {
        constexpr std::uintmax_t cap = 64 * 1024 * 1024;
        writeText(file, "head");
        fs::resize_file(file, cap + 1);
        std::fstream(file, std::ios::binary | std::ios::in | std::ios::out).seekp(-4, std::ios::end) << "tail";
    };
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> atFirstBind;
        bool readsByTheWrite;   // the player's file is back, whole, before the store binds again
    } rows[] = {
        {"caught half written", [&](const fs::path& file) { writeText(file, good.substr(0, good.size() / 2)); },
         true},
        {"a folder for a moment", [](const fs::path& file) { fs::create_directory(file); }, true},
        {"no one may read it for a moment",
         [&](const fs::path& file) {
             writeText(file, good);
             fs::permissions(file, fs::perms::none);
         },
         true},
        {"over the size cap for a moment", overTheCap, true},
        // Copied as it stands, never read into memory.
        {"over the size cap still", overTheCap, false},
    };
    // CI runs as root, which would read the file no one may read.
    const AsAPlayer asAPlayer;
    if (!asAPlayer.inForce()) GTEST_SKIP() << "running as root, and cannot give up reading every file";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StoreRun run;
        const fs::path kept = run.file().string() + ".bad";
        row.atFirstBind(run.file());
        InitPrefFile(Name);
        EXPECT_EQ(std::vector<std::string>{Unreadable}, run.platform.messages);

        if (row.readsByTheWrite) {
            fs::permissions(run.file(), fs::perms::owner_read | fs::perms::owner_write);
            fs::remove_all(run.file());
            writeText(run.file(), good);
        }
        const auto standing = sizeHeadAndTail(run.file());
        run.platform.messages.clear();
        InitPrefFile(Name);
        SetPrefInteger("n", 2);
        WritePrefFile();

        EXPECT_EQ(row.readsByTheWrite ? std::vector<std::string>{} : std::vector<std::string>{Unreadable},
                  run.platform.messages);
        EXPECT_EQ(standing, sizeHeadAndTail(kept));
        Dictionary expected;
        if (row.readsByTheWrite) expected.setValue("bank", 1234);
        expected.setValue("n", 2);
        EXPECT_EQ(expected, run.onDisk());
    }
}

// Each episode keeps its own copy under the first name nothing stands at:
// not the player's own file, and not a link, which is never followed.
TEST_F(SettingsStoreTest, NoKeptCopyIsEverReplaced) {
    const auto kept = [&](const char* suffix) { return fs::path(file().string() + suffix); };
    writeText(kept(".bad-3"), "the player's own");
    const auto notMade = platform.root() / "not made";
    fs::create_symlink(notMade, kept(".bad-4"));

    for (const char* episode : {"first", "second", "third"}) {
        writeText(file(), episode);
        InitPrefFile(Name);
        SetPrefInteger("n", 1);
        WritePrefFile();
    }
    EXPECT_EQ("first", contentsOf(kept(".bad")));
    EXPECT_EQ("second", contentsOf(kept(".bad-2")));
    EXPECT_EQ("the player's own", contentsOf(kept(".bad-3")));
    EXPECT_TRUE(fs::is_symlink(kept(".bad-4")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(notMade)));
    EXPECT_EQ("third", contentsOf(kept(".bad-5")));
    EXPECT_FALSE(fs::exists(kept(".bad-6")));
    EXPECT_EQ(std::vector<std::string>(3, Unreadable), platform.messages);
}

}  // namespace
}  // namespace tavrell::test
