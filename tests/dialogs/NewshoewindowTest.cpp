// The new-shoe notice's sentence, and that it keeps it while it stays open.
#include "dialogs/Newshoewindow.h"
#include "tests/dialogs/DialogFixture.h"

namespace tavrell::test {
namespace {

using NoticeTest = DialogFixture;

// The sentence takes the deck count from the table, with the singular "deck" only for one deck.
TEST_F(NoticeTest, NamesTheDecksInTheShoe) {
    struct Row {
        int decks;
        const char* sentence;
    };
    const Row rows[] = {
        {1, "The shoe has been refilled with 1 shuffled deck of cards."},
        {2, "The shoe has been refilled with 2 shuffled decks of cards."},
        {6, "The shoe has been refilled with 6 shuffled decks of cards."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.decks);
        table->numberofdecks = row.decks;
        auto& notice = newshoewindow(*table);
        EXPECT_EQ(row.sentence, notice.thetext->text());
        // Closing each notice makes the next row's accessor build a new one from the new count.
        notice.PushButton1->push();
        EXPECT_TRUE(notice.isClosed());
    }
}

// A second request while the notice is open returns the same window without rewriting its
// sentence, so the count changed to 8 does not appear.
TEST_F(NoticeTest, AskedForAgainWhileOpenKeepsItsSentence) {
    table->numberofdecks = 1;
    auto& first = newshoewindow(*table);
    table->numberofdecks = 8;
    auto& again = newshoewindow(*table);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ("The shoe has been refilled with 1 shuffled deck of cards.", again.thetext->text());
}

}  // namespace
}  // namespace tavrell::test
