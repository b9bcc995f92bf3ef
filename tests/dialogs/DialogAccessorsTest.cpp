// Each dialog exists at most once: its accessor hands out the open one, Show
// brings it to the front, and after closing the next call makes a new one.
#include "dialogs/Choosenewname.h"
#include "dialogs/Helpwin.h"
#include "dialogs/Info.h"
#include "dialogs/Newshoewindow.h"
#include "dialogs/Startwin.h"
#include "dialogs/WInsuranceWindow.h"
#include "tests/dialogs/DialogFixture.h"

#include <functional>

namespace tavrell::test {
namespace {

using AccessorTest = DialogFixture;

// Each row pairs an accessor with the title its window must show; the insurance and new-shoe
// windows show an empty title.
TEST_F(AccessorTest, OneWindowPerAccessor) {
    struct Row {
        const char* name;
        std::function<tk::Window&(Mainwin&)> accessor;
        const char* title;
    };
    const Row rows[] = {
        {"insurance", [](Mainwin& t) -> tk::Window& { return wInsuranceWindow(t); }, ""},
        {"player name", [](Mainwin& t) -> tk::Window& { return choosenewname(t); }, "Choose Name..."},
        {"new shoe", [](Mainwin& t) -> tk::Window& { return newshoewindow(t); }, ""},
        {"about", [](Mainwin&) -> tk::Window& { return info(); }, "About Tavrell"},
        {"help", [](Mainwin&) -> tk::Window& { return helpwin(); }, "Tavrell Help"},
        {"welcome", [](Mainwin& t) -> tk::Window& { return startwin(t); }, "Welcome to Tavrell"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tk::Window& first = row.accessor(*table);
        EXPECT_EQ(row.title, first.title());
        EXPECT_TRUE(first.visible());
        // After the table comes forward, the accessor must still return the window already open
        // rather than build a second one.
        table->Show();
        EXPECT_EQ(&first, &row.accessor(*table));
        row.accessor(*table).Show();
        // Show on the existing window makes it the application's front window.
        EXPECT_EQ(&first, application.frontWindow());
        // After Close, the accessor builds a different window that is open; closing that one too
        // leaves the next row starting with no window open.
        first.Close();
        tk::Window& second = row.accessor(*table);
        EXPECT_NE(&first, &second);
        EXPECT_TRUE(second.isOpen());
        second.Close();
    }
}

}  // namespace
}  // namespace tavrell::test
