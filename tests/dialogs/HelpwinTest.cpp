// The help window's text: exactly its two headings in bold, and the glossary
// in its order.
#include "dialogs/Helpwin.h"
#include "tests/dialogs/DialogFixture.h"

#include <string_view>

namespace tavrell::test {
namespace {

using HelpTest = DialogFixture;

// Collects the text of every bold run: only the two headings may be bold, and the first run must
// be the first heading.
TEST_F(HelpTest, OnlyTheTwoHeadingsAreBold) {
    const auto& runs = helpwin().EditField1->runs();
    std::vector<std::string> bold;
    for (const auto& run : runs) {
        if (run.bold) bold.push_back(run.text);
    }
    EXPECT_EQ((std::vector<std::string>{"How To Play", "Glossary"}), bold);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ("How To Play", runs.front().text);
    const std::string text = helpwin().EditField1->text();
    // find returning 0 means the text starts with this sentence, not merely contains it.
    EXPECT_EQ(0u, text.find("How To Play\nAt the start of each game you have $1000 (this can be altered) and are able "
                            "to bet up to this amount."));
    // The glossary heading stands as its own paragraph, with a blank line before it.
    EXPECT_NE(std::string::npos, text.find("\n\nGlossary\n"));
}

// After the glossary heading, entries are split at blank lines, and each entry's term is the text
// before its " - " separator.
TEST_F(HelpTest, GlossaryListsItsTermsInOrder) {
    const std::string text = helpwin().EditField1->text();
    const std::string heading = "\nGlossary\n";
    const auto start = text.find(heading);
    ASSERT_NE(std::string::npos, start);
    std::vector<std::string> terms;
    std::string_view rest = std::string_view(text).substr(start + heading.size());
    while (!rest.empty()) {
        const auto end = rest.find("\n\n");
        const std::string_view entry = rest.substr(0, end);
        const auto dash = entry.find(" - ");
        // When no dash is found, substr takes the whole entry, so the term is still kept and the
        // next line reports the entry.
        terms.emplace_back(entry.substr(0, dash));
        EXPECT_NE(std::string_view::npos, dash) << entry;
        // With no blank line left, this entry is the last one and the loop ends.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    }
    const std::vector<std::string> expected = {
        "Blackjack", "Bust/Burst", "Double", "Five Card Charlie", "Hard Hand",        "Hit",
        "Insurance", "Soft Hand",  "Split",  "Stand/Stay/Stick",  "Shoe",             "Surrender",
    };
    EXPECT_EQ(expected, terms);
}

TEST_F(HelpTest, CloseButtonAndFileCloseCloseIt) {
    auto& help = helpwin();
    help.PushButton1->push();
    EXPECT_TRUE(help.isClosed());

    auto& again = helpwin();
    // The window is shown before File Close is chosen, and the table must stay open.
    again.Show();
    EXPECT_TRUE(application.chooseMenuItem("FileClose"));
    EXPECT_TRUE(again.isClosed());
    EXPECT_TRUE(table->isOpen());
}

}  // namespace
}  // namespace tavrell::test
