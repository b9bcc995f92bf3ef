// The update document's reading and the decision an update check takes from
// a reply, driven by tables of replies and of version pairs.
#include "dialogs/UpdateDocument.h"
#include "toolkit/Platform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tavrell {

// Lets a failing expectation show the code as a number.
void PrintTo(UpdateCheckCode code, std::ostream* out) { *out << static_cast<int>(code); }

namespace {

// Fallback page handed to decideUpdate; rows expect it back whenever the document names no product
// page or one that is turned down.
constexpr std::string_view kHome = "https://www.hushgrove.example/";
// Page that document() writes unless told otherwise, so most rows that find a newer version expect
// exactly this value back as the product page.
constexpr std::string_view kProductPage = "https://www.hushgrove.example/tavrell.html";

// An update document in the maker's format, with the given version and,
// when not empty, the given product page.
std::string document(std::string_view version, std::string_view productPage = kProductPage) {
    // The version key is always written before the optional product page key; a separate row
    // reverses that order to show the reader does not rely on it.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>productName</key>\n\t<string>Tavrell</string>\n"
        "\t<key>productVersion</key>\n\t<string>";
    text += version;
    text += "</string>\n";
    // An empty page leaves out the whole productPageURL key, which is how the row with no product
    // page key reaches the home-page fallback.
    if (!productPage.empty()) {
        text += "\t<key>productPageURL</key>\n\t<string>";
        text += productPage;
        text += "</string>\n";
    }
    text += "</dict>\n</plist>\n";
    return text;
}

// Fixes the version at "3.0", which sorts after the running "2.5" used by every page row because
// '3' follows '2', so each of those rows reaches the product-page choice.
std::string documentWithPage(std::string_view productPage) { return document("3.0", productPage); }

// One reply and its expected outcome; productPage stays empty for rows that end before any page is
// chosen, since it is compared on every row.
struct ReplyCase {
    const char* name;
    int status;
    std::string body;
    std::string_view running;
    UpdateCheckCode code;
    std::string productPage;
};

TEST(UpdateDocumentTest, DecidesTheCheckFromTheReply) {
    using enum UpdateCheckCode;
    // The 30-character home prefix plus kProductPageLimit - 30 letters gives a page exactly
    // kProductPageLimit characters long; appending one more 'a' makes the row that is one over the
    // limit.
    const std::string longPage = "https://www.hushgrove.example/" + std::string(kProductPageLimit - 30, 'a');
    // Versions compare as text: "2.10" against "2.9" meets '1' before '9', so it is not newer, and
    // " 3.0" starts with a blank, which sorts before '2'. Only status 404 fails a reply, so 500
    // still reads. The reply padded with blanks to exactly tk::kHttpReplyLimit bytes is read,
    // while one byte more gives SocketError.
    const ReplyCase cases[] = {
        {"newer version offers the product page", 200, document("2.6"), "2.5", NewerVersion, std::string(kProductPage)},
        {"equal version is no update", 200, document("2.5"), "2.5", NotNewer, std::string(kProductPage)},
        {"equal but for letter case is no update", 200, document("2.5B"), "2.5b", NotNewer, std::string(kProductPage)},
        {"older version is no update", 200, document("2.4"), "2.5", NotNewer, std::string(kProductPage)},
        {"2.10 is not newer than 2.9", 200, document("2.10"), "2.9", NotNewer, std::string(kProductPage)},
        {"empty version string is no update", 200, document(""), "2.5", NotNewer, std::string(kProductPage)},
        {"version is taken as it stands", 200, document(" 3.0"), "2.5", NotNewer, std::string(kProductPage)},
        {"text before the declaration is ignored", 200, "garbage <html>\n" + document("2.6"), "2.5", NewerVersion,
         std::string(kProductPage)},
        {"only status 404 is tested", 500, document("2.6"), "2.5", NewerVersion, std::string(kProductPage)},
        {"no product page key gives the home page", 200, document("2.6", ""), "2.5", NewerVersion, std::string(kHome)},
        {"product page key without a string gives the home page", 200,
         "<?xml?><key>productVersion</key><string>2.6</string><key>productPageURL</key>", "2.5", NewerVersion,
         std::string(kHome)},
        {"product page key before the version key", 200,
         "<?xml?><key>productPageURL</key><string>http://a.example/p</string>"
         "<key>productVersion</key><string>2.6</string>",
         "2.5", NewerVersion, "http://a.example/p"},
        {"404 even with a valid document", 404, document("2.6"), "2.5", NotADocument, ""},
        {"no XML declaration", 200, "<html><body>productVersion 9.0</body></html>", "2.5", NotADocument, ""},
        {"empty reply", 200, "", "2.5", NotADocument, ""},
        {"version key only before the declaration", 200,
         "<key>productVersion</key><string>2.6</string><?xml version=\"1.0\"?><dict/>", "2.5", NoVersion, ""},
        {"key names are matched with their case", 200, "<?xml?><key>ProductVersion</key><string>2.6</string>", "2.5",
         NoVersion, ""},
        {"version key without a string after it", 200, "<?xml?><key>productVersion</key><integer>3</integer>", "2.5",
         NoVersion, ""},
        {"version string cut off by the end of the reply", 200, "<?xml?><key>productVersion</key><string>2.6", "2.5",
         NoVersion, ""},
        {"reply of exactly the cap is read", 200,
         document("2.6") + std::string(tk::kHttpReplyLimit - document("2.6").size(), ' '), "2.5", NewerVersion,
         std::string(kProductPage)},
        {"reply past the cap ends the check", 200,
         document("2.6") + std::string(tk::kHttpReplyLimit + 1 - document("2.6").size(), ' '), "2.5", SocketError, ""},
        {"product page over http", 200, documentWithPage("http://www.hushgrove.example/t"), "2.5", NewerVersion,
         "http://www.hushgrove.example/t"},
        {"scheme in capitals, host with port and query", 200, documentWithPage("HTTPS://a.example:8443?x=1"), "2.5",
         NewerVersion, "HTTPS://a.example:8443?x=1"},
        {"IPv6 host", 200, documentWithPage("https://[2001:db8::1]/t"), "2.5", NewerVersion, "https://[2001:db8::1]/t"},
        {"product page of exactly the limit", 200, documentWithPage(longPage), "2.5", NewerVersion, longPage},
        {"product page past the limit", 200, documentWithPage(longPage + "a"), "2.5", NewerVersion, std::string(kHome)},
        {"script address", 200, documentWithPage("javascript:alert(1)"), "2.5", NewerVersion, std::string(kHome)},
        {"local file", 200, documentWithPage("file:///etc/passwd"), "2.5", NewerVersion, std::string(kHome)},
        {"relative address", 200, documentWithPage("/tavrell.html"), "2.5", NewerVersion, std::string(kHome)},
        {"no host", 200, documentWithPage("https:///tavrell.html"), "2.5", NewerVersion, std::string(kHome)},
        {"port without host", 200, documentWithPage("https://:80/"), "2.5", NewerVersion, std::string(kHome)},
        {"port that is no number", 200, documentWithPage("https://a.example:x/"), "2.5", NewerVersion,
         std::string(kHome)},
        {"unclosed IPv6 host", 200, documentWithPage("https://[2001:db8::1/t"), "2.5", NewerVersion,
         std::string(kHome)},
        {"empty IPv6 host", 200, documentWithPage("https://[]/t"), "2.5", NewerVersion, std::string(kHome)},
        {"line break around the address", 200, documentWithPage("\n https://a.example/\n"), "2.5", NewerVersion,
         std::string(kHome)},
        {"blank inside the address", 200, documentWithPage("https://a.example/new version"), "2.5", NewerVersion,
         std::string(kHome)},
        {"control character inside the address", 200, documentWithPage("https://a.example/\x7F"), "2.5", NewerVersion,
         std::string(kHome)},
    };
    // SCOPED_TRACE attaches the row's name to any failure inside the loop.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Arguments are the HTTP status, the reply body, the running version and the fallback
        // page.
        const auto outcome = decideUpdate(row.status, row.body, row.running, kHome);
        EXPECT_EQ(row.code, outcome.code);
        // Checked on failing rows too, which pins the page to empty whenever no newer version is
        // found.
        EXPECT_EQ(row.productPage, outcome.productPage);
    }
}

TEST(UpdateDocumentTest, HandsBackTheVersionTextAsItStands) {
    // "3.0 &amp; beta " sorts after "2.5", and newVersion keeps the entity undecoded and the
    // trailing blank, exactly as it stood between the string tags.
    const auto outcome = decideUpdate(200, document("3.0 &amp; beta "), "2.5", kHome);
    EXPECT_EQ(UpdateCheckCode::NewerVersion, outcome.code);
    EXPECT_EQ("3.0 &amp; beta ", outcome.newVersion);
}

// order is the exact result expected from compareVersionTexts(left, right): -1, 0 or 1, not just
// its sign.
struct VersionPair {
    const char* name;
    std::string_view left;
    std::string_view right;
    int order;
};

TEST(UpdateDocumentTest, OrdersVersionsAsTextIgnoringLetterCase) {
    // "2.9a" against "2.9B" folds to 'a' against 'b' and so gives -1. The byte 0xC3 sorts after
    // 'z' (0x7A), so bytes are ordered as unsigned values.
    const VersionPair cases[] = {
        {"2.10 sorts before 2.9", "2.10", "2.9", -1},
        {"10.0 sorts before 9.0", "10.0", "9.0", -1},
        {"a longer text sorts after its prefix", "2.9.1", "2.9", 1},
        {"equal texts", "2.9", "2.9", 0},
        {"empty sorts before any version", "", "1.0", -1},
        {"two empty texts", "", "", 0},
        {"letter case is ignored", "2.9B", "2.9b", 0},
        {"letters compare after folding", "2.9a", "2.9B", -1},
        {"a trailing line end makes a text longer", "2.9\n", "2.9", 1},
        {"bytes past ASCII sort after ASCII", "2.9\xC3\xA9", "2.9z", 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.order, compareVersionTexts(row.left, row.right));
        // Swapping the arguments must give exactly the negated result, so the order is checked in
        // both directions.
        EXPECT_EQ(-row.order, compareVersionTexts(row.right, row.left));
    }
}

}  // namespace
}  // namespace tavrell
