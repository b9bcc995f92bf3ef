// The about window: its version label, its two links and File > Close.
#include "dialogs/Info.h"
#include "shell/Addresses.h"
#include "tests/dialogs/DialogFixture.h"

namespace tavrell::test {
namespace {

using AboutTest = DialogFixture;

// The version label is the platform's version string with a "v" in front of it.
TEST_F(AboutTest, ShowsTheVersionAfterAV) {
    platform.version = "2.5.4";
    EXPECT_EQ("v2.5.4", info().StaticText3->text());
}

// Entering a link shows the pointing-hand cursor and leaving removes it; a click opens that link's
// address and closes the about window.
TEST_F(AboutTest, EachLinkOpensItsAddressAndClosesTheWindow) {
    struct Row {
        const char* name;
        tk::StaticText* Info::*link;
        const std::string& address;
    };
    const Row rows[] = {
        {"web site", &Info::StaticText1, homePageAddress()},
        {"mail", &Info::StaticText2, mailAddress()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The list is cleared for each row, so each click must open exactly one address.
        platform.urls.clear();
        auto& about = info();
        tk::StaticText& link = *(about.*row.link);
        link.onMouseEnter();
        EXPECT_TRUE(link.pointingHandCursor());
        link.onMouseExit();
        EXPECT_FALSE(link.pointingHandCursor());
        link.onMouseDown();
        EXPECT_EQ(std::vector<std::string>{row.address}, platform.urls);
        EXPECT_TRUE(about.isClosed());
    }
    // The mail link shows the bare address, not the mailto: link it opens.
    EXPECT_EQ(std::string::npos, info().StaticText2->text().find("mailto:"));
}

TEST_F(AboutTest, FileCloseClosesItAndNotTheTable) {
    auto& about = info();
    // The window is shown before File Close is chosen; the menu item closes it and leaves the
    // table open.
    about.Show();
    EXPECT_TRUE(application.chooseMenuItem("FileClose"));
    EXPECT_TRUE(about.isClosed());
    EXPECT_TRUE(table->isOpen());
}

}  // namespace
}  // namespace tavrell::test
