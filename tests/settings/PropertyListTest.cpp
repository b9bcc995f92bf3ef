// The settings file's reader and writer: the exact text the writer produces,
// which texts the reader accepts, and how a file merges into a dictionary.
#include "settings/PropertyList.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tavrell {

// Failures show values the way the file would hold them.
void PrintTo(const PlistValue& value, std::ostream* out) {
    // The exporter takes only a whole dictionary, so a lone value is wrapped in a one-entry
    // dictionary under the key "value" before printing. These printers sit in tavrell itself, not
    // in the unnamed namespace below, because argument-dependent lookup does not look inside an
    // unnamed namespace.
    Dictionary holder;
    holder.setValue("value", value);
    *out << XMLDictionary::ExportXMLString(holder);
}

// A failing comparison of two dictionaries prints each as the complete file text the writer would
// produce for it.
void PrintTo(const Dictionary& dictionary, std::ostream* out) { *out << XMLDictionary::ExportXMLString(dictionary); }

namespace {

using test::contentsOf;
using XMLDictionary::ExportXMLString;
using XMLDictionary::LoadXML;
using XMLDictionary::SaveXML;

// These are the two header lines the writer puts before the root tag. Every exact-text expectation
// below starts with them.
const std::string prolog =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// A whole file whose root dictionary holds the given element lines.
std::string fileWith(const std::string& entries, const std::string& plistTag = "<plist version=\"1.0\">") {
    // The entries are pasted straight after "<dict>". Writer tests give each entry a leading
    // "\n\t" to match the writer's layout. Reader tests pass entries with no line breaks, or swap
    // plistTag for "<plist>" or another version to probe the root tag.
    return prolog + plistTag + "\n<dict>" + entries + "\n</dict>\n</plist>\n";
}

std::shared_ptr<Dictionary> dictionaryOf(std::initializer_list<std::pair<std::string, PlistValue>> entries) {
    // The dictionary is returned by shared pointer so it can be stored as a nested value, and so
    // tests can later check that the reader reuses this very object.
    auto dictionary = std::make_shared<Dictionary>();
    for (const auto& [key, value] : entries) dictionary->setValue(key, value);
    return dictionary;
}

std::shared_ptr<Collection> collectionOf(std::initializer_list<PlistValue> items) {
    // The collection is built the same way as dictionaryOf, so lists can nest inside values and
    // inside each other.
    auto collection = std::make_shared<Collection>();
    for (const auto& item : items) collection->add(item);
    return collection;
}

MemoryBlock sampleBytes(int count) {
    MemoryBlock block;
    // Each byte is i*7 cut to eight bits, so the values wrap and vary. For example, i = 37 gives
    // 259, stored as 3.
    for (int i = 0; i < count; ++i) block.push_back(static_cast<std::uint8_t>(i * 7));
    return block;
}

// One entry of every kind the writer writes as itself, nested containers and
// Base64 lengths around the line width included.
Dictionary everyKind() {
    Dictionary dictionary;
    // Markup characters, CR LF, a tab and trailing spaces must all survive a save and a load
    // unchanged.
    dictionary.setValue("text", "a < b & c > d\r\n\tend  ");
    dictionary.setValue("empty text", "");
    dictionary.setValue("unicode", "Ma\xC3\xB1" "ana \xE2\x82\xAC \xF0\x9D\x84\x9E");
    dictionary.setValue("negative", -7);
    // The two ends of the 32-bit range check that no digits or sign are lost on the way out and
    // back.
    dictionary.setValue("lowest", std::numeric_limits<std::int32_t>::min());
    dictionary.setValue("highest", std::numeric_limits<std::int32_t>::max());
    dictionary.setValue("real", 2.5);
    dictionary.setValue("small real", -0.125);
    dictionary.setValue("yes", true);
    dictionary.setValue("no", false);
    // A leap day and the last seconds of a day test the date's field order and range.
    dictionary.setValue("when", PlistDate{2024, 2, 29, 23, 59, 58});
    // Lengths 0 to 3 cover Base64 with no padding and with one or two '=' signs. Thirty-three
    // bytes encode to 44 characters, which fits the 45-character first line seen in the layout
    // test. Thirty-four and 35 bytes encode to 48 characters, which spill onto a second line.
    for (const int length : {0, 1, 2, 3, 33, 34, 35, 100}) {
        dictionary.setValue("bytes " + std::to_string(length), sampleBytes(length));
    }
    // The nested value mixes kinds inside one list, puts a dictionary inside a list inside a
    // dictionary, and includes both kinds of empty container.
    dictionary.setValue("nested", dictionaryOf({{"list", collectionOf({1, "two", dictionaryOf({{"deep", true}}),
                                                                       collectionOf({})})},
                                                {"empty", std::make_shared<Dictionary>()}}));
    return dictionary;
}

TEST(PropertyListWriter, WritesTheWorkedExampleByteForByte) {
    Dictionary dictionary;
    dictionary.setValue("computername", "Dealer");
    dictionary.setValue("numberofdecks", 2);
    // A string, an integer and a boolean give one line of each value format.
    dictionary.setValue("showtotals", true);

    // The expected text shows one tab of indent for the root's entries, each key on its own line
    // above its value, and <true/> written as a self-closing tag.
    EXPECT_EQ(ExportXMLString(dictionary), prolog +
                                               "<plist version=\"1.0\">\n"
                                               "<dict>\n"
                                               "\t<key>computername</key>\n"
                                               "\t<string>Dealer</string>\n"
                                               "\t<key>numberofdecks</key>\n"
                                               "\t<integer>2</integer>\n"
                                               "\t<key>showtotals</key>\n"
                                               "\t<true/>\n"
                                               "</dict>\n"
                                               "</plist>\n");
}

TEST(PropertyListWriter, WritesAnEmptyDictionaryAsSixLines) {
    // An empty dictionary keeps its opening and closing tags on separate lines instead of
    // collapsing them into one self-closing tag.
    EXPECT_EQ(ExportXMLString(Dictionary()), prolog + "<plist version=\"1.0\">\n<dict>\n</dict>\n</plist>\n");
}

TEST(PropertyListWriter, IndentsEachContainerOneLevelDeeperAndDataAtItsOwnLevel) {
    MemoryBlock block;
    // Forty bytes encode to 56 characters: a first line of 45 and a second of 11 ending in "==",
    // because 40 mod 3 is 1.
    for (int i = 0; i < 40; ++i) block.push_back(static_cast<std::uint8_t>(i));
    Dictionary dictionary;
    dictionary.setValue("blob", block);
    dictionary.setValue("inner", dictionaryOf({{"list", collectionOf({1, std::make_shared<Dictionary>(),
                                                                      std::make_shared<Collection>()})},
                                               {"name", "x"}}));
    // An empty block is still written as an opening tag, an indented empty line and a closing tag.
    dictionary.setValue("none", MemoryBlock());

    // The Base64 lines sit at the same indent as their <data> tag, not one level deeper. Empty
    // dict and array values keep open and close tags on their own lines.
    EXPECT_EQ(ExportXMLString(dictionary), fileWith("\n\t<key>blob</key>"
                                                    "\n\t<data>"
                                                    "\n\tAAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gI"
                                                    "\n\tSIjJCUmJw=="
                                                    "\n\t</data>"
                                                    "\n\t<key>inner</key>"
                                                    "\n\t<dict>"
                                                    "\n\t\t<key>list</key>"
                                                    "\n\t\t<array>"
                                                    "\n\t\t\t<integer>1</integer>"
                                                    "\n\t\t\t<dict>"
                                                    "\n\t\t\t</dict>"
                                                    "\n\t\t\t<array>"
                                                    "\n\t\t\t</array>"
                                                    "\n\t\t</array>"
                                                    "\n\t\t<key>name</key>"
                                                    "\n\t\t<string>x</string>"
                                                    "\n\t</dict>"
                                                    "\n\t<key>none</key>"
                                                    "\n\t<data>"
                                                    "\n\t"
                                                    "\n\t</data>"));
}

TEST(PropertyListWriter, WritesASharedOrCyclicContainerOnlyWhereItIsFirstMet) {
    // The same dictionary is stored under "a" and "b". The "loop" dictionary holds itself, so
    // writing it naively would never end.
    const auto shared = dictionaryOf({{"x", 1}});
    const auto loop = std::make_shared<Dictionary>();
    loop->setValue("again", loop);
    Dictionary dictionary;
    dictionary.setValue("a", shared);
    dictionary.setValue("b", shared);
    dictionary.setValue("loop", loop);

    // The text must be exported before the cycle is broken, or the cycle would not be there to
    // test.
    const std::string text = ExportXMLString(dictionary);
    // Break the cycle, or the dictionary would hold itself alive forever.
    loop->setValue("again", PlistValue());

    // The expected text shows each repeat or cycle written as an empty dict: "b" comes out empty
    // because "a" already wrote the shared dictionary, and "again" comes out empty because "loop"
    // is already being written.
    EXPECT_EQ(text, fileWith("\n\t<key>a</key>\n\t<dict>\n\t\t<key>x</key>\n\t\t<integer>1</integer>\n\t</dict>"
                             "\n\t<key>b</key>\n\t<dict>\n\t</dict>"
                             "\n\t<key>loop</key>\n\t<dict>\n\t\t<key>again</key>\n\t\t<dict>\n\t\t</dict>\n\t</dict>"));
    Dictionary loaded;
    // Loading builds separate objects, so the sharing is not restored. The checks below compare by
    // content, each repeat reading back as an empty dictionary.
    ASSERT_TRUE(LoadXML(loaded, text));
    EXPECT_EQ(loaded.value("a"), PlistValue(dictionaryOf({{"x", 1}})));
    EXPECT_EQ(loaded.value("b"), PlistValue(std::make_shared<Dictionary>()));
    EXPECT_EQ(loaded.value("loop"), PlistValue(dictionaryOf({{"again", std::make_shared<Dictionary>()}})));
}

// Each row stores text that XML cannot hold, both as a value and inside a key. After a round trip,
// each unusable byte reads back as one space, as the lengths of readBack show. The last row checks
// that valid characters beside the rejected ranges are kept unchanged.
TEST(PropertyListWriter, TurnsWhatXmlCannotHoldIntoSpaces) {
    const struct {
        const char* name;
        std::string text;
        std::string readBack;
    } rows[] = {
        {"control character", std::string("a\x01") + '\0' + "b", "a  b"},
        {"byte that starts nothing", "a\xFF" "b", "a b"},
        {"sequence cut short", "a\xC3", "a "},
        {"overlong form", "\xC0\xAF", "  "},
        {"surrogate", "\xED\xA0\x80", "   "},
        {"noncharacter U+FFFE", "x\xEF\xBF\xBEy", "x y"},
        {"allowed neighbours survive", "\xEF\xBF\xBD\xF4\x8F\xBF\xBF", "\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Dictionary dictionary;
        dictionary.setValue("value", row.text);
        // Keys are cleaned the same way as values, so this entry must be looked up under its
        // read-back form.
        dictionary.setValue("key " + row.text, 1);

        Dictionary loaded;
        ASSERT_TRUE(LoadXML(loaded, ExportXMLString(dictionary)));
        EXPECT_EQ(loaded.value("value").string(), row.readBack);
        EXPECT_TRUE(loaded.hasKey("key " + row.readBack));
    }
}

class PropertyListFiles : public ::testing::Test {
protected:
    // Each test gets its own folder, named from the test name and the process id, so two runs of
    // the binary at once do not share files. Removing the folder first clears anything left by an
    // earlier run that stopped before TearDown.
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = std::filesystem::temp_directory_path() /
                  ("tavrell-plist-" + name + "-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }

    // Removing the whole folder also takes away links, pipes and temporary files that the tests
    // make.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(PropertyListFiles, EveryKindReadsBackEqualFromTheFile) {
    const Dictionary original = everyKind();
    const auto file = folder_ / "settings";
    // This is a full round trip through a real file. Dictionary equality then covers every kind in
    // everyKind, nested containers included.
    ASSERT_TRUE(SaveXML(original, file));

    Dictionary loaded;
    ASSERT_TRUE(LoadXML(loaded, file));
    EXPECT_EQ(loaded, original);
}

TEST_F(PropertyListFiles, SavingReplacesTheWholeFileAndLeavesNothingBeside) {
    const auto file = folder_ / "settings";
    // The old content of 5000 bytes is longer than the new text, so leftover bytes would show if
    // the file were overwritten in place without being cut.
    std::ofstream(file) << std::string(5000, 'x');
    Dictionary dictionary;
    dictionary.setValue("k", "v");

    ASSERT_TRUE(SaveXML(dictionary, file));

    EXPECT_EQ(contentsOf(file), ExportXMLString(dictionary));
    // Exactly one entry left in the folder shows that no temporary file survived the save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(PropertyListFiles, AFileThatCannotBeWrittenOrReadGivesFalse) {
    Dictionary dictionary;
    dictionary.setValue("kept", "yes");
    const Dictionary before = dictionary;

    // The parent folder does not exist. The save must fail without creating it.
    EXPECT_FALSE(SaveXML(dictionary, folder_ / "missing folder" / "settings"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing folder"));
    EXPECT_FALSE(LoadXML(dictionary, folder_ / "no such file"));
    // A failed load of a missing file leaves the dictionary it was given exactly as it was.
    EXPECT_EQ(dictionary, before);
}

// No settings file comes near 64 MiB; a larger one is not read into memory.
TEST_F(PropertyListFiles, AFileFarLargerThanAnySettingsFileIsNotRead) {
    const auto file = folder_ / "settings";
    const std::string head = "<plist version=\"1.0\"><dict><key>k</key><string>v</string>";
    const std::string tail = "</dict></plist>\n";
    // With 1000 spaces of padding the file is read. With 64 MiB of spaces plus the head and tail,
    // the file is over 64 MiB and must be refused. The left side of the comparison computes which
    // result each round expects.
    for (const std::size_t padding : {std::size_t{1000}, std::size_t{64} * 1024 * 1024}) {
        SCOPED_TRACE(padding);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << head << std::string(padding, ' ') << tail;
        Dictionary dictionary;
        EXPECT_EQ(padding < 64 * 1024 * 1024, LoadXML(dictionary, file));
    }
}

// A file the player made private stays private after a save.
TEST_F(PropertyListFiles, SavingKeepsTheFilesPermissions) {
    namespace fs = std::filesystem;
    const auto file = folder_ / "settings";
    Dictionary dictionary;
    dictionary.setValue("k", "v");
    // The three modes are private (0600), group-readable, and executable by the owner and readable
    // by all.
    for (const auto mode : {fs::perms::owner_read | fs::perms::owner_write,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                            fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read}) {
        // The trace shows the mode as a decimal number. For example, owner read and write (0400 |
        // 0200 = 0600) prints as 384.
        SCOPED_TRACE(static_cast<int>(mode));
        std::ofstream(file) << "old";
        // The mode is set after the old text is written, so the file starts each round with
        // exactly that mode. The save must then carry it over to the new file.
        fs::permissions(file, mode);
        ASSERT_TRUE(SaveXML(dictionary, file));
        EXPECT_EQ(mode, fs::status(file).permissions());
        EXPECT_EQ(ExportXMLString(dictionary), contentsOf(file));
    }
}

// Settings kept elsewhere and linked into place (with dotfiles under version
// control, say) stay there: the link stays a link, the file it names gets the
// new text, and the temporary file is made beside that file.
TEST_F(PropertyListFiles, SavingWritesThroughALinkToTheFileItNames) {
    namespace fs = std::filesystem;
    Dictionary dictionary;
    dictionary.setValue("k", "v");
    const auto elsewhere = folder_ / "elsewhere";
    fs::create_directories(elsewhere);
    struct Row {
        const char* name;
        fs::path link;
        // A relative link text is resolved against the folder that holds the link, not against the
        // working directory.
        fs::path linksTo;   // as the link holds it
        bool targetExists;
    } const rows[] = {
        {"a relative link", folder_ / "relative", fs::path("elsewhere") / "a.plist", true},
        {"an absolute link", folder_ / "absolute", elsewhere / "b.plist", true},
        {"a link to a link", folder_ / "twice", "relative", true},
        {"a link to a file not yet made", folder_ / "dangling", fs::path("elsewhere") / "c.plist", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The expected target is worked out with weakly_canonical, which follows links in the
        // parts that exist. "twice" names "relative", which names elsewhere/a.plist, so its target
        // is a.plist. For the dangling row, the missing last part is kept as written.
        const auto target = fs::weakly_canonical(row.link.parent_path() / row.linksTo);
        // The check for an existing file stops the link-to-a-link row from overwriting a.plist,
        // which the first row already saved.
        if (row.targetExists && !fs::exists(target)) std::ofstream(target) << "old";
        fs::create_symlink(row.linksTo, row.link);
        ASSERT_TRUE(SaveXML(dictionary, row.link));
        EXPECT_TRUE(fs::is_symlink(row.link));
        // The link must still hold its original text, relative or absolute, not a path rewritten
        // by the save.
        EXPECT_EQ(row.linksTo, fs::read_symlink(row.link));
        EXPECT_EQ(ExportXMLString(dictionary), contentsOf(target));
        // The value changes after each row, so every row expects different text, and a file left
        // over from the previous row cannot pass by chance.
        dictionary.setValue("k", std::string(row.name));
    }
    // Nothing but the links and the files they name.
    std::vector<std::string> names;
    // The iterator does not follow symbolic links into folders by default, so each link is listed
    // once under its own name.
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        names.push_back(entry.path().lexically_relative(folder_).string());
    }
    std::sort(names.begin(), names.end());
    // No temporary name appears in this list. That shows each save's temporary file was made
    // beside its target and renamed over it.
    EXPECT_EQ((std::vector<std::string>{"absolute", "dangling", "elsewhere", "elsewhere/a.plist",
                                        "elsewhere/b.plist", "elsewhere/c.plist", "relative", "twice"}),
              names);
}

TEST_F(PropertyListFiles, AFailedSaveLeavesTheOldFileAsItWas) {
    const auto file = folder_ / "settings";
    // The same name plus ".tmp" is where the new text is first written, as this test and the next
    // one depend on.
    std::ofstream(file) << "old";
    // A folder where the new text would be written first makes the write fail.
    std::filesystem::create_directory(folder_ / "settings.tmp");
    Dictionary dictionary;
    dictionary.setValue("k", "v");

    EXPECT_FALSE(SaveXML(dictionary, file));
    // The failure must happen before the old file is touched, so its three bytes remain.
    EXPECT_EQ(contentsOf(file), "old");
}

// Whatever stands at the temporary name is replaced, never written into: a
// hard link there shares its bytes with another file of the player's.
TEST_F(PropertyListFiles, WhatStandsAtTheTemporaryNameIsNeverWrittenThrough) {
    const auto file = folder_ / "settings";
    const auto temporary = folder_ / "settings.tmp";
    const auto other = folder_ / "other";
    const struct {
        const char* name;
        std::function<void()> place;
    } rows[] = {
        {"a hard link to another file", [&] { std::filesystem::create_hard_link(other, temporary); }},
        {"a symbolic link to another file", [&] { std::filesystem::create_symlink(other, temporary); }},
        {"a pipe", [&] { ASSERT_EQ(0, ::mkfifo(temporary.c_str(), 0600)); }},
        {"a file left by a save cut short", [&] { std::ofstream(temporary) << "half a plist"; }},
    };
    Dictionary dictionary;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::ofstream(file) << "old";
        std::ofstream(other) << "the player's own";
        // The obstacle is placed after "file" and "other" are rewritten, so each row starts from
        // the same state.
        row.place();
        dictionary.setValue("k", std::string(row.name));

        EXPECT_TRUE(SaveXML(dictionary, file));
        EXPECT_EQ(ExportXMLString(dictionary), contentsOf(file));
        EXPECT_EQ("the player's own", contentsOf(other));
        // symlink_status is used so that a symbolic link left at the temporary name counts as
        // present even when the file it names is gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
        // A link count of one shows that "file" does not share its storage with "other" through a
        // hard link carried over from the temporary name.
        EXPECT_EQ(1u, std::filesystem::hard_link_count(file));
        // Removing "other" between rows means each row writes it afresh as a new file.
        std::filesystem::remove(other);
    }
}

TEST_F(PropertyListFiles, PythonsPlistReaderLoadsEveryFileTheWriterProduces) {
    Dictionary example;
    example.setValue("computername", "Dealer");
    example.setValue("numberofdecks", 2);
    example.setValue("showtotals", true);
    const auto loop = std::make_shared<Dictionary>();
    // A dictionary that holds itself, together with the nil, colour and file values below, are the
    // values the writer does not write as themselves. An outside reader must still accept what the
    // writer makes of them.
    loop->setValue("again", loop);
    // However the test ends, the cycle is broken so its memory is given back.
    const struct CycleBreaker {
        std::shared_ptr<Dictionary> loop;
        // The destructor runs however the test ends, even through a failed ASSERT or GTEST_SKIP,
        // so the self-reference is always cleared.
        ~CycleBreaker() { loop->setValue("again", PlistValue()); }
    } breaker{loop};
    Dictionary odd;
    odd.setValue("loop", loop);
    odd.setValue("nil", PlistValue());
    odd.setValue("colour", tk::Color{1, 2, 3});
    odd.setValue("file", PlistFile{"/tmp/x"});
    // The key and the value mix control bytes, invalid sequences, a CR and "]]>". All of these
    // must come out as text that a strict XML reader accepts.
    odd.setValue(std::string("bad \x01\xFF\xEF\xBF\xBE"), std::string("\x02\xC0\xAF\r]]>"));
    // Reals near the limits of a double check that the written number form is one Python parses.
    odd.setValue("huge real", 1e300);
    odd.setValue("tiny real", -1e-300);

    const Dictionary empty;
    const Dictionary all = everyKind();
    const struct {
        const char* name;
        const Dictionary& dictionary;
    } rows[] = {{"empty", empty}, {"worked-example", example}, {"every-kind", all}, {"odd", odd}};
    // One run of Python for all the files; it names the first it cannot load.
    std::string command =
        "python3 -c 'import plistlib,sys\n"
        "for name in sys.argv[1:]:\n"
        "  try: plistlib.load(open(name,\"rb\"))\n"
        "  except Exception as error: sys.exit(name + \": \" + str(error))'";
    for (const auto& row : rows) {
        const auto file = folder_ / row.name;
        ASSERT_TRUE(SaveXML(row.dictionary, file)) << row.name;
        // Each path is wrapped in single quotes so the shell keeps it as one argument, even though
        // test names would allow spaces.
        command += " '" + file.string() + "'";
    }
    // std::system returns a wait status, not a plain exit code, which is why the WIFEXITED and
    // WEXITSTATUS macros decode it.
    const int status = std::system(command.c_str());
    // The shell answers 127 when it finds no python3 to run.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "python3 is not installed";
    // A status of zero means the loop in Python loaded every file without an error.
    EXPECT_EQ(status, 0);
}

TEST(PropertyListReader, AcceptsOnlyAVersionOnePlistWithADictFirst) {
    const std::string good = fileWith("\n\t<key>x</key>\n\t<integer>1</integer>");
    std::string deep;
    // Three hundred nested arrays inside the root dict must be refused as too deep rather than
    // read.
    for (int i = 0; i < 300; ++i) deep += "<array>";
    for (int i = 0; i < 300; ++i) deep += "</array>";

    const struct {
        const char* name;
        std::string text;
        bool accepted;
    } rows[] = {
        {"version 1.0", good, true},
        {"no version", fileWith("<key>x</key><integer>1</integer>", "<plist>"), true},
        {"no prolog, one line", "<plist><dict><key>x</key><integer>1</integer></dict></plist>", true},
        {"comment before dict", "<plist><!-- hi --> <dict><key>x</key><integer>1</integer></dict></plist>", true},
        {"one stray letter after a line end", good + "x", true},
        {"one stray letter after the closing tag",
         "<plist><dict><key>x</key><integer>1</integer></dict></plist>x", true},
        {"two stray letters", good + "xy", false},
        {"a stray closing bracket", good + ">", false},
        {"version 1.1", fileWith("<key>x</key><integer>1</integer>", "<plist version=\"1.1\">"), false},
        {"version 2", fileWith("<key>x</key><integer>1</integer>", "<plist version=\"2\">"), false},
        {"root not plist", "<list><dict><key>x</key><integer>1</integer></dict></list>", false},
        {"array first", "<plist><array/><dict><key>x</key><integer>1</integer></dict></plist>", false},
        {"only whitespace and comments", "<plist>\n\t<!-- nothing -->\n</plist>\n", false},
        {"truncated", good.substr(0, good.size() - 12), false},
        {"text before the root", "junk" + good, false},
        {"a second root element", good + "<plist/>\n", false},
        {"a NUL after the root", good + std::string(1, '\0') + "\n", false},
        {"nested far too deep", fileWith("<key>x</key>" + deep), false},
        {"not XML", "x = 1\n", false},
        {"empty", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Dictionary dictionary;
        // A "kept" entry is stored before each load, so a refused load can be seen to leave the
        // dictionary unchanged.
        dictionary.setValue("kept", "yes");

        EXPECT_EQ(LoadXML(dictionary, row.text), row.accepted);

        EXPECT_EQ(dictionary.value("kept"), PlistValue("yes"));
        // An accepted file adds exactly one entry, "x", beside "kept". A refused one adds nothing,
        // not even part of a file that failed midway.
        EXPECT_EQ(dictionary.count(), row.accepted ? 2u : 1u);
        if (row.accepted) {
            EXPECT_EQ(dictionary.value("x"), PlistValue(1));
        }
    }
}

TEST(PropertyListReader, ReadsEveryElementKind) {
    const struct {
        const char* name;
        std::string element;
        PlistValue expected;
    } rows[] = {
        {"integer", "<integer>-7</integer>", -7},
        {"integer above 32 bits", "<integer>2147483648</integer>", std::numeric_limits<std::int32_t>::max()},
        {"integer below 32 bits", "<integer>-99999999999</integer>", std::numeric_limits<std::int32_t>::min()},
        {"integer too long for a double", "<integer>" + std::string(400, '9') + "</integer>",
         std::numeric_limits<std::int32_t>::max()},
        {"negative integer too long for a double", "<integer>-" + std::string(400, '9') + "</integer>",
         std::numeric_limits<std::int32_t>::min()},
        {"integer with a fraction", "<integer>2.9</integer>", 2},
        {"integer that is no number", "<integer>abc</integer>", 0},
        {"real", "<real>2.5</real>", 2.5},
        {"string keeps its spaces", "<string>  padded \n</string>", "  padded \n"},
        {"string with references", "<string>a &lt;&amp;&#13; b</string>", "a <&\r b"},
        {"string with a comment inside", "<string>a<!--c-->b</string>", "a<!--c-->b"},
        {"date", "<date>2024-02-29T23:59:58Z</date>", PlistDate{2024, 2, 29, 23, 59, 58}},
        {"date not in the calendar", "<date>2023-02-29T00:00:00Z</date>", PlistValue()},
        {"data with indentation", "<data>\n\tAAEC\n\t/w==\n\t</data>", MemoryBlock{0, 1, 2, 255}},
        {"colour", "<color>FF8000</color>", tk::Color{255, 128, 0}},
        {"file", "<file>L3RtcC94</file>", PlistFile{"/tmp/x"}},
        {"null", "<null/>", PlistValue()},
        {"false", "<false/>", false},
        {"true", "<true/>", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Dictionary dictionary;
        ASSERT_TRUE(LoadXML(dictionary, fileWith("<key>v</key>" + row.element)));
        // The key check tells a value stored as nil apart from an entry never stored, which
        // matters for the null and bad-date rows.
        EXPECT_TRUE(dictionary.hasKey("v"));
        EXPECT_EQ(dictionary.value("v"), row.expected);
    }
}

TEST(PropertyListReader, ValuesWithoutAFormatOfTheirOwnComeBackAsFalse) {
    Dictionary dictionary;
    dictionary.setValue("nil", PlistValue());
    dictionary.setValue("colour", tk::Color{1, 2, 3});
    dictionary.setValue("file", PlistFile{"/tmp/x"});

    Dictionary loaded;
    ASSERT_TRUE(LoadXML(loaded, ExportXMLString(dictionary)));

    // The reader understands color, file and null elements, but these values saved by the writer
    // read back as false. So the writer does not write them as those elements.
    for (const char* key : {"nil", "colour", "file"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(loaded.value(key), PlistValue(false));
    }
}

TEST(PropertyListReader, MergesIntoTheDictionaryItIsGiven) {
    const auto inner = dictionaryOf({{"a", 1}, {"b", 2}});
    const auto list = collectionOf({1});
    Dictionary dictionary;
    dictionary.setValue("keep", "old");
    dictionary.setValue("replace", "old");
    dictionary.setValue("inner", inner);
    dictionary.setValue("list", list);

    // The loaded file replaces one entry, merges into a nested dict, replaces a list, and adds a
    // null. It says nothing about "keep".
    ASSERT_TRUE(LoadXML(dictionary, fileWith("<key>replace</key><integer>5</integer>"
                                             "<key>inner</key><dict><key>b</key><integer>20</integer>"
                                             "<key>c</key><integer>30</integer></dict>"
                                             "<key>list</key><array><integer>7</integer></array>"
                                             "<key>nothing</key><null/>")));

    EXPECT_EQ(dictionary.value("keep"), PlistValue("old"));
    EXPECT_EQ(dictionary.value("replace"), PlistValue(5));
    // A dict fills the dictionary already there; an array always starts anew.
    EXPECT_EQ(dictionary.value("inner").dictionary(), inner);
    EXPECT_EQ(*inner, *dictionaryOf({{"a", 1}, {"b", 20}, {"c", 30}}));
    // The list is a new Collection object, so the old [1] is not appended to.
    EXPECT_NE(dictionary.value("list").collection(), list);
    EXPECT_EQ(dictionary.value("list"), PlistValue(collectionOf({7})));
    EXPECT_TRUE(dictionary.hasKey("nothing"));
    EXPECT_TRUE(dictionary.value("nothing").isNil());
    // Five entries are "keep", "replace", "inner", "list" and "nothing". The null counts as a
    // stored entry.
    EXPECT_EQ(dictionary.count(), 5u);
}

TEST(PropertyListReader, KeysOutOfStepWithValuesStoreNothingAndReadingGoesOn) {
    Dictionary dictionary;
    // A key followed by another key stores nothing, and neither does the second key with the
    // string after it. Inside an array, a key element is skipped and the integers around it are
    // kept. An unknown element stores nothing, and reading continues to "last".
    ASSERT_TRUE(LoadXML(dictionary, fileWith("<key>dropped</key><key>also dropped</key><string>orphan</string>"
                                             "<key>after</key><integer>3</integer>"
                                             "<key>list</key><array><key>ignored</key><integer>1</integer>"
                                             "<integer>2</integer></array>"
                                             "<key>unknown</key><widget/>"
                                             "<key>last</key><true/>")));

    EXPECT_EQ(dictionary, *dictionaryOf({{"after", 3}, {"list", collectionOf({1, 2})}, {"last", true}}));
}

TEST(PropertyListReader, DoesNotExpandEntitiesThatTheFileDeclares) {
    Dictionary dictionary;
    // The DOCTYPE declares an internal entity. If the reader expanded it, the string would hold
    // the entity's replacement text.
    ASSERT_TRUE(LoadXML(dictionary, "<?xml version=\"1.0\"?>\n"
                                    "<!DOCTYPE plist [<!ENTITY boom \"BOOM\">]>\n"
                                    "<plist><dict><key>v</key><string>&boom;</string></dict></plist>\n"));

    // The reference is kept as the literal text "&boom;", so entities the file declares itself are
    // never expanded.
    EXPECT_EQ(dictionary.value("v"), PlistValue("&boom;"));
}

}  // namespace
}  // namespace tavrell
