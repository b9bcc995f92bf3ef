// The welcome window: its reminder box reaches the table's flag whichever way
// the window closes.
#include "dialogs/Startwin.h"
#include "shell/Addresses.h"
#include "tests/dialogs/DialogFixture.h"

namespace tavrell::test {
namespace {

enum class Way { CloseButton, Donate, CloseBox, TableClosing };

struct WelcomeRow {
    const char* name;
    Way way;
    bool ticked;
};

// gtest uses this PrintTo to show the row's name in failure messages instead of its bytes.
void PrintTo(const WelcomeRow& row, std::ostream* out) { *out << row.name; }

const WelcomeRow welcomeRows[] = {
    {"CloseButtonTicked", Way::CloseButton, true},   {"CloseButtonUnticked", Way::CloseButton, false},
    {"DonateTicked", Way::Donate, true},             {"DonateUnticked", Way::Donate, false},
    {"CloseBoxTicked", Way::CloseBox, true},         {"CloseBoxUnticked", Way::CloseBox, false},
    {"TableClosingTicked", Way::TableClosing, true},
};

struct WelcomeClose : DialogFixture, ::testing::WithParamInterface<WelcomeRow> {};

TEST_P(WelcomeClose, CopiesTheTickIntoTheTable) {
    const WelcomeRow& row = GetParam();
    // A first start: the table's opening has already shown the window.
    auto* welcome = findOpen<Startwin>();
    ASSERT_NE(nullptr, welcome);
    EXPECT_FALSE(table->pDoNotShowReminder);
    EXPECT_FALSE(welcome->cDoNotShowReminder->value());
    if (row.ticked) welcome->cDoNotShowReminder->click();
    // Cleared so that only a URL opened by the closing itself is counted.
    platform.urls.clear();
    switch (row.way) {
    case Way::CloseButton:
        welcome->b3->push();
        break;
    case Way::Donate:
        welcome->b->push();
        break;
    case Way::CloseBox:
        welcome->userClose();
        break;
    case Way::TableClosing:
        // Closing the table also closes the welcome window, and the tick still reaches the table's
        // flag.
        table->Close();
        break;
    }
    EXPECT_TRUE(welcome->isClosed());
    EXPECT_EQ(row.ticked, table->pDoNotShowReminder);
    const auto expectedUrls =
        row.way == Way::Donate ? std::vector<std::string>{donatePageAddress()} : std::vector<std::string>{};
    EXPECT_EQ(expectedUrls, platform.urls);
    // Closing the welcome window never brings up a second table.
    EXPECT_EQ(row.way == Way::TableClosing ? nullptr : table, findOpen<Mainwin>());
}

// The name generator uses each row's name, so every row name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, WelcomeClose, ::testing::ValuesIn(welcomeRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrell::test
