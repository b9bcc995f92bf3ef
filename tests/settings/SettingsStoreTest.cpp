// The settings store: binding to the file, the type guard, what the player is
// told for each misuse, and that a failed or first write never costs the
// player the file they had.
#include "settings/XMLPreferences.h"

#include "settings/PropertyList.h"
#include "tests/support/Files.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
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

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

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
    const struct {
        const char* name;
        std::string old;
        const char* blocker;   // a folder put where the store must write
    } rows[] = {
        // The new text goes to a temporary file first; not even root can
        // write a file where a folder stands.
        {"the temporary file's name is taken", "", ".tmp"},
        {"an unreadable file cannot be set aside", "not a plist", ".bad"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StoreRun run;
        run.expectFailedWriteKeepsOldFile(row.old, [&] {
            fs::create_directories(run.file().string() + row.blocker + "/in the way");
        });
    }
}

TEST_F(SettingsStoreTest, AFailedWriteIntoAReadOnlyFolderLeavesTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    expectFailedWriteKeepsOldFile("", [&] {
        fs::permissions(platform.preferences, fs::perms::owner_read | fs::perms::owner_exec);
    });
}

}  // namespace
}  // namespace tavrell::test
