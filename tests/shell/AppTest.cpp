// The name cleaner and the maker's addresses.
#include "shell/Addresses.h"
#include "shell/app.h"
#include "toolkit/Utf8.h"

#include <gtest/gtest.h>

namespace tavrell::test {
namespace {

// The rows fix how app::mConvertToXMLValid treats text. Each code point below 32 or above 255
// becomes exactly one space, and so does each byte that is not part of a valid UTF-8 sequence; 32
// to 255 (including 127 and 128 to 159) pass unchanged. The cut-off row shows the per-byte rule:
// the two leftover bytes of "Bo\xE2\x82" give two spaces. The loop then checks that output and
// input have the same number of code points and that the output is valid UTF-8.
TEST(ShellNameCleaner, ReplacesEachCharacterOutsideLatin1WithOneSpace) {
    struct Row {
        const char* name;
        std::string in;
        std::string out;
    };
    const Row rows[] = {
        {"empty", "", ""},
        {"tab, line feed, carriage return", "a\tb\nc\r", "a b c "},
        {"31 goes, 32 stays", "x\x1Fy z", "x y z"},
        {"127 and 128 to 159 stay", "\x7F\xC2\x80\xC2\x9F", "\x7F\xC2\x80\xC2\x9F"},
        {"255 stays", "Zo\xC3\xAB \xC3\xBF", "Zo\xC3\xAB \xC3\xBF"},
        {"256 goes", "\xC4\x80" "b", " b"},
        {"euro sign 8364 goes", "5\xE2\x82\xAC", "5 "},
        {"above U+FFFF is one character", "a\xF0\x9F\x82\xA1" "b", "a b"},
        {"each repeat gets its space", "\xE2\x82\xAC" "a\xE2\x82\xAC\xE2\x82\xAC", " a  "},
        {"a stray byte", "Ann\xFF", "Ann "},
        {"a cut-off sequence, byte by byte", "Bo\xE2\x82", "Bo  "},
        {"a lone continuation byte", "\x80Z", " Z"},
        {"the replacement character itself", "\xEF\xBF\xBD", " "},
        {"nothing is trimmed", "  Al  ", "  Al  "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string cleaned = app::mConvertToXMLValid(row.in);
        EXPECT_EQ(row.out, cleaned);
        // For the cut-off and stray-byte rows this equality holds only if codePointCount counts
        // each invalid input byte as one, matching the one space each byte produces.
        EXPECT_EQ(tk::codePointCount(row.in), tk::codePointCount(cleaned));
        EXPECT_TRUE(tk::isValidUtf8(cleaned));
    }
}

// rfind(prefix, 0) only searches at position 0, so it returns 0 when the address starts with the
// prefix and npos otherwise.
TEST(ShellAddresses, AreSecureAndOnTheMakersPaths) {
    EXPECT_EQ(0u, homePageAddress().rfind("https://", 0));
    EXPECT_EQ(0u, donatePageAddress().rfind("https://", 0));
    EXPECT_TRUE(donatePageAddress().ends_with("/donate.html"));
    EXPECT_EQ(0u, updateDocumentAddress().rfind("https://", 0));
    EXPECT_TRUE(updateDocumentAddress().ends_with("/updates/tavrell.xml"));
    EXPECT_EQ(0u, mailAddress().rfind("mailto:", 0));
}

}  // namespace
}  // namespace tavrell::test
