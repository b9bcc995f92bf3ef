// Reading the older version's files: the resource fork, its AppleDouble or
// AppleSingle carrier, and forks that are damaged or hostile.
#include "settings/AppleDouble.h"
#include "settings/ResourceFork.h"
#include "settings/ResourceForkFile.h"
#include "tests/support/ResourceForkWriter.h"
#include "toolkit/Utf8.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>

namespace tavrell {
namespace {

namespace fs = std::filesystem;

// The first 'STR ' resource is id 1, so damage aimed at the first reference
// or the first data block hits "250" and leaves the rest readable.
std::string sampleFork() {
    // Each resource is written through ResourceForkWriter, and the fork's bytes are returned. Id
    // 1017 is present but empty. 'TEXT' 1000 shares its id with 'STR ' 1000, so a lookup must
    // match the type as well as the id. Id 4 starts with a byte that could pass for a length
    // prefix, to show that the bytes come back whole.
    return ResourceForkWriter()
        .addText(1, "250")
        .addText(1000, "17")
        .addText(1002, "Dealer Joe")
        .addText(1017, "")
        .add("TEXT", 1000, "not a setting")
        .addText(3012, "120,80")
        .addText(4, std::string("\x05hello"))
        .addText(4464, "alias")
        .addText(9504, "12")
        .bytes();
}

// The sample is built in this same file, so a failed parse throws here. Otherwise every test would
// dereference an empty optional and fail somewhere less telling.
ResourceFork parsedSample() {
    auto fork = ResourceFork::parse(sampleFork());
    if (!fork) throw std::logic_error("the sample fork must parse");
    return *fork;
}

// An empty expected text covers both a resource stored empty and one that is absent, because
// GetResource returns "" for each. The rows for an id past 16 bits, a lower-case type and a
// three-character type show that neither the id nor the type is folded onto a stored one.
TEST(ResourceForkTest, ReadsEachResourceWholeByTypeAndId) {
    const auto fork = parsedSample();
    struct Row {
        const char* name;
        std::string type;
        int id;
        std::string text;
    } const rows[] = {
        {"version", "STR ", 1, "250"},
        {"number", "STR ", 1000, "17"},
        {"name", "STR ", 1002, "Dealer Joe"},
        {"present but empty", "STR ", 1017, ""},
        {"last added", "STR ", 9504, "12"},
        {"a leading length-like byte is kept", "STR ", 4, std::string("\x05hello")},
        {"same id, other type", "TEXT", 1000, "not a setting"},
        {"missing id", "STR ", 103, ""},
        {"id beyond 16 bits does not wrap onto 4464", "STR ", 4464 + 65536, ""},
        {"type is case-sensitive", "str ", 1000, ""},
        {"type needs four characters", "STR", 1000, ""},
        {"missing type", "snd ", 1000, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text, fork.GetResource(row.type, row.id));
    }
    // data tells the two empty cases apart: a present empty resource gives an empty view, and an
    // absent one gives nullopt.
    EXPECT_EQ(std::optional<std::string_view>(""), fork.data("STR ", 1017));
    EXPECT_EQ(std::nullopt, fork.data("STR ", 103));
}

// A writer with nothing added still yields a well-formed fork, which parses and answers every
// lookup with "".
TEST(ResourceForkTest, ForkWithoutResourcesOpensAndReadsEmpty) {
    const auto fork = ResourceFork::parse(ResourceForkWriter().bytes());
    ASSERT_TRUE(fork.has_value());
    EXPECT_EQ("", fork->GetResource("STR ", 1));
}

// Each byte of an invalid or cut-off sequence becomes exactly one space, so the text keeps its
// byte length. The two leftover bytes before "A" give two spaces, and the four bytes past U+10FFFF
// give four. Valid multi-byte characters and control bytes, including an embedded NUL, pass
// through unchanged.
TEST(ResourceForkTest, InvalidUtf8BecomesOneSpacePerByte) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string text;
    } const rows[] = {
        {"plain", "Dealer", "Dealer"},
        {"valid two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1"},
        {"Mac Roman e-acute", "Ren\x8E", "Ren "},
        {"lone continuation", "a\x80z", "a z"},
        {"cut-off sequence before ASCII", "\xE2\x82" "A", "  A"},
        {"cut-off sequence at the end", "ab\xF0\x9F\x82", "ab   "},
        {"overlong slash", "\xC0\xAF", "  "},
        {"overlong three bytes", "\xE0\x80\xAF", "   "},
        {"surrogate", "\xED\xA0\x80", "   "},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "    "},
        {"never-used bytes", "\xFE\xFF", "  "},
        {"control characters are the caller's to clean", std::string("a\tb\0c", 5), std::string("a\tb\0c", 5)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The same bytes are checked through a parsed fork and straight through
        // tk::replaceInvalidUtf8, so the fork's reader and the toolkit function must agree byte
        // for byte.
        const auto fork = ResourceFork::parse(ResourceForkWriter().addText(1002, row.bytes).bytes());
        ASSERT_TRUE(fork.has_value());
        EXPECT_EQ(row.text, fork->GetResource("STR ", 1002));
        EXPECT_EQ(row.text, tk::replaceInvalidUtf8(row.bytes));
    }
}

// Where the fields a hostile file would aim at sit in the sample fork.
struct SampleLayout {
    // Follows the fork the way a reader would. Header offsets 0, 4 and 8 give the data start, map
    // start and data length. The map's word at 24 gives the type list relative to the map, and the
    // first type entry follows that list's two-byte count. The entry's word at 6 gives the
    // reference list relative to the type list. The low 24 bits of the first reference's word at 4
    // give its data relative to the data start. Each initializer uses earlier members, which works
    // because members are initialized in declaration order.
    explicit SampleLayout(const std::string& fork)
        : dataStart(readU32(fork, 0)),
          mapStart(readU32(fork, 4)),
          dataLength(readU32(fork, 8)),
          typeList(mapStart + readU16(fork, mapStart + 24)),
          firstTypeEntry(typeList + 2),
          firstReference(typeList + readU16(fork, firstTypeEntry + 6)),
          firstData(dataStart + (readU32(fork, firstReference + 4) & 0xFFFFFF)) {}
    // These are byte offsets into the undamaged sample. They stay valid for every row because each
    // row damages its own copy.
    std::size_t dataStart, mapStart, dataLength, typeList, firstTypeEntry, firstReference, firstData;
};

// Damage to the header or the map must refuse the whole fork. Damage to the first reference's data
// offset or to the first data block's length must still open it, with only id 1 reading empty and
// id 1002 unharmed. The wrap row sets the data start to 0xFFFFFFFF and the length to 2; their
// 32-bit sum wraps to 1, yet the fork must still be refused.
TEST(ResourceForkTest, DamagedMapRefusesTheForkAndDamagedDataOnlyItsResource) {
    struct Row {
        const char* name;
        std::function<void(std::string&, const SampleLayout&)> damage;
        bool opens;
    } const rows[] = {
        {"data runs past the end", [](auto& f, auto&) { writeU32(f, 8, static_cast<std::uint32_t>(f.size())); }, false},
        {"map starts past the end", [](auto& f, auto&) { writeU32(f, 4, 0xFFFFFFF0); }, false},
        {"data offset plus length wraps", [](auto& f, auto&) { writeU32(f, 0, 0xFFFFFFFF); writeU32(f, 8, 2); }, false},
        {"map shorter than its fixed part", [](auto& f, auto&) { writeU32(f, 12, 20); }, false},
        {"map cut short", [](auto& f, auto&) { f.pop_back(); }, false},
        {"type list past the map", [](auto& f, auto& at) { writeU16(f, at.mapStart + 24, 0xFFFF); }, false},
        {"more types than the map holds", [](auto& f, auto& at) { writeU16(f, at.typeList, 0x7FFF); }, false},
        {"reference list past the map", [](auto& f, auto& at) { writeU16(f, at.firstTypeEntry + 6, 0xFFF0); }, false},
        {"more references than the list holds", [](auto& f, auto& at) { writeU16(f, at.firstTypeEntry + 4, 0xFFFF); }, false},
        {"data offset past the data", [](auto& f, auto& at) { writeU24(f, at.firstReference + 5, 0xFFFFFF); }, true},
        {"data length past the data", [](auto& f, auto& at) { writeU32(f, at.firstData, 0xFFFFFFFF); }, true},
        {"data length runs into the map",
         [](auto& f, auto& at) { writeU32(f, at.firstData, static_cast<std::uint32_t>(at.dataLength)); }, true},
    };
    const auto sample = sampleFork();
    const SampleLayout layout(sample);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row damages a fresh copy, so no row sees another row's damage.
        auto bytes = sample;
        row.damage(bytes, layout);
        const auto fork = ResourceFork::parse(bytes);
        // A wrong open-or-refuse result ends the test here, since the reads below would then mean
        // nothing.
        ASSERT_EQ(row.opens, fork.has_value());
        if (!fork) continue;
        // Id 1 is the first 'STR ' resource, the one the reference and data damage lands on.
        EXPECT_EQ("", fork->GetResource("STR ", 1));
        EXPECT_EQ("Dealer Joe", fork->GetResource("STR ", 1002));
    }
}

// Every proper prefix, from empty up to one byte short, of both the bare fork and its AppleDouble
// carrier must be refused. The full length is left out because it is the well-formed file.
TEST(ResourceForkTest, EveryTruncationIsRefused) {
    const auto fork = sampleFork();
    const auto file = appleDouble(fork);
    for (std::size_t length = 0; length < fork.size(); ++length)
        EXPECT_FALSE(ResourceFork::parse(fork.substr(0, length)).has_value()) << "fork cut to " << length;
    for (std::size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(resourceForkEntry(std::string_view(file).substr(0, length)).has_value())
            << "AppleDouble cut to " << length;
}

// Random damage to a well-formed file: whatever opens must still read as valid
// UTF-8, and under the sanitizers nothing may be read outside the bytes.
TEST(ResourceForkTest, RandomDamageNeverReadsOutsideTheBytes) {
    // The carrier is damaged rather than the bare fork, so the AppleDouble reading runs before the
    // fork parser.
    const auto sample = appleDouble(sampleFork());
    // A fixed seed makes each round, and so any failure, repeat from run to run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> position(0, sample.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        auto bytes = sample;
        // Rounds cycle through 1 to 8 overwritten bytes: round 0 hits once, round 7 eight times
        // and round 8 once again. Positions may repeat, so fewer distinct bytes may change.
        for (int hits = 1 + round % 8; hits > 0; --hits) bytes[position(random)] = static_cast<char>(byte(random));
        const auto entry = resourceForkEntry(bytes);
        // A refusal by either layer is a correct outcome and is skipped; only what still opens is
        // read.
        if (!entry) continue;
        const auto fork = ResourceFork::parse(std::string(*entry));
        if (!fork) continue;
        // These are the sample's 'STR ' ids. After damage any of them may read empty, but none may
        // hold invalid UTF-8.
        for (const int id : {1, 4, 1000, 1002, 1017, 3012, 4464, 9504}) {
            EXPECT_TRUE(tk::isValidUtf8(fork->GetResource("STR ", id)));
        }
    }
}

// Gives each test its own new folder under the system temp folder and removes it afterwards.
class ResourceForkFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavrell-fork-XXXXXX").string();
        // mkdtemp replaces the X's of the pattern in place, which is why the string's own buffer
        // is passed and then kept as the folder's path.
        ASSERT_NE(nullptr, ::mkdtemp(pattern.data()));
        folder_ = pattern;
    }
    void TearDown() override {
        // A cleanup failure is caught by the error_code, so TearDown cannot throw.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

// A plain file and its "._" companion are looked up side by side in one folder, and itemExists
// answers for the plain file alone. The rows expect the fork to open only when both files are
// present and the companion is a regular file holding an AppleDouble or AppleSingle carrier whose
// fork parses. Every other listed arrangement must be refused, including a bare fork or plain text
// in the companion.
TEST_F(ResourceForkFileTest, ResourcesComeFromTheCompanionBesideThePlainFile) {
    const std::string name = "Tavrell Preferences";
    const auto fork = sampleFork();
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> arrange;
        bool exists;
        bool opens;
    } const rows[] = {
        {"AppleDouble companion", [&](auto& dir) { writeWithCompanion(dir, name, appleDouble(fork)); }, true, true},
        {"AppleSingle companion", [&](auto& dir) { writeWithCompanion(dir, name, appleSingle(fork)); }, true, true},
        {"no file at all", [](auto&) {}, false, false},
        {"file without companion",
         [&](auto& dir) {
             // writeWithCompanion lays down both files, so removing the companion leaves the plain
             // file alone.
             writeWithCompanion(dir, name, "");
             fs::remove(dir / ("._" + name));
         },
         true, false},
        {"companion without the file",
         [&](auto& dir) {
             writeWithCompanion(dir, name, appleDouble(fork));
             fs::remove(dir / name);
         },
         false, false},
        {"companion is plain text", [&](auto& dir) { writeWithCompanion(dir, name, "Dealer Joe\n"); }, true, false},
        {"companion is the bare fork", [&](auto& dir) { writeWithCompanion(dir, name, fork); }, true, false},
        {"companion holds no resource fork",
         [&](auto& dir) {
             auto file = appleDouble(fork);
             // Entry descriptors follow the 26-byte AppleDouble header and take 12 bytes each, so
             // offset 38 is the id of the second descriptor.
             writeU32(file, 26 + 12, 9);  // the fork's entry now claims to be Finder info
             writeWithCompanion(dir, name, file);
         },
         true, false},
        {"companion's fork is damaged",
         [&](auto& dir) { writeWithCompanion(dir, name, appleDouble(fork.substr(0, fork.size() - 1))); }, true, false},
        {"companion is a folder",
         [&](auto& dir) {
             writeWithCompanion(dir, name, "");
             fs::remove(dir / ("._" + name));
             // A folder now stands at the companion's name.
             fs::create_directory(dir / ("._" + name));
         },
         true, false},
        // Opening a pipe for reading would wait for a writer forever.
        {"companion is a pipe",
         [&](auto& dir) {
             writeWithCompanion(dir, name, "");
             fs::remove(dir / ("._" + name));
             // A failing mkfifo ends the test at once rather than letting the row run with no
             // companion at all.
             ASSERT_EQ(0, ::mkfifo((dir / ("._" + name)).c_str(), 0600));
         },
         true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // &row - rows is the row's index, so each row gets its own subfolder and no arrangement
        // sees another row's files.
        const auto dir = folder_ / std::to_string(&row - rows);
        fs::create_directory(dir);
        row.arrange(dir);
        EXPECT_EQ(row.exists, itemExists(dir, name));
        const auto opened = OpenResourceFork(dir, name);
        ASSERT_EQ(row.opens, opened.has_value());
        if (opened) {
            EXPECT_EQ("Dealer Joe", opened->GetResource("STR ", 1002));
        }
    }
}

// An unknown preferences folder must not quietly become the working folder.
TEST_F(ResourceForkFileTest, UnknownFolderHoldsNothing) {
    writeWithCompanion(folder_, "Tavrell Preferences", appleDouble(sampleFork()));
    const auto previous = fs::current_path();
    // An empty folder name must not fall back to the working folder, so the test moves into a
    // folder that does hold the file and its companion.
    fs::current_path(folder_);
    const bool exists = itemExists("", "Tavrell Preferences");
    const bool opens = OpenResourceFork("", "Tavrell Preferences").has_value();
    // Both results are captured before the working folder is put back, and it is put back before
    // any check. The process is therefore back in its own folder before TearDown removes this one.
    fs::current_path(previous);
    EXPECT_FALSE(exists);
    EXPECT_FALSE(opens);
}

}  // namespace
}  // namespace tavrell
