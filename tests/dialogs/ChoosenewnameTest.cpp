// The player-name dialog: what it shows, what it accepts and what it refuses,
// on its own and as New Game shows it.
#include "dialogs/Choosenewname.h"
#include "tests/dialogs/DialogFixture.h"

namespace tavrell::test {
namespace {

using NameTest = DialogFixture;

// The field opens holding the table's current name with all of it selected, so the first keystroke
// replaces the old name.
TEST_F(NameTest, OpensWithThePreviousNameSelected) {
    table->playername->setText("Beatrice");
    auto& dialog = choosenewname(*table);
    EXPECT_EQ(dialog.nametext, dialog.focus());   // typing goes into the field
    EXPECT_EQ("Beatrice", dialog.nametext->text());
    EXPECT_EQ(0, dialog.nametext->selStart());
    // Eight is the length of "Beatrice": the selection covers the whole name.
    EXPECT_EQ(8, dialog.nametext->selLength());
    EXPECT_EQ(20, dialog.nametext->limitText());
}

TEST_F(NameTest, TypedNamesAreCleanedAndAccepted) {
    struct Row {
        const char* name;
        const char* typed;
        const char* shown;
    };
    // A tab and a character past code 255 each become one space, Latin-1 letters pass unchanged,
    // and a name of only spaces is still accepted.
    const Row rows[] = {
        {"plain", "Ann Lee", "Ann Lee"},
        {"a tab becomes a space", "Ann\tLee", "Ann Lee"},
        {"Latin-1 letters stay", "Zoë Çelik", "Zoë Çelik"},
        {"past code 255 becomes a space", "Ann\u20acLee", "Ann Lee"},
        {"spaces are a name", "   ", "   "},
    };
    // Each row gets a new dialog, because pushing the accept button closes the previous one.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto& dialog = choosenewname(*table);
        dialog.nametext->userEdited(row.typed);
        dialog.nametext->userLeft();
        EXPECT_EQ(row.shown, dialog.nametext->text());
        // The button cleans again, whether or not the field lost the focus.
        dialog.nametext->userEdited(row.typed);
        dialog.PushButton2->push();
        EXPECT_TRUE(dialog.isClosed());
        // The accepted name goes both to the name label and to the player's winnings label.
        EXPECT_EQ(row.shown, table->playername->text());
        EXPECT_EQ(row.shown, table->playerwintext->text());
    }
    // None of these names is refused, so nothing beeps.
    EXPECT_EQ(0, platform.beeps);
}

TEST_F(NameTest, EmptyNameIsRefusedUntilOneIsTyped) {
    table->playername->setText("Beatrice");
    auto& dialog = choosenewname(*table);
    // An empty name beeps, shows the message, leaves the dialog open and does not touch the
    // table's name.
    dialog.nametext->userEdited("");
    dialog.PushButton2->push();
    EXPECT_EQ((std::vector<std::string>{"beep", "message: Please enter a player name..."}), platform.log);
    EXPECT_FALSE(dialog.isClosed());
    EXPECT_EQ("Beatrice", table->playername->text());

    // After a refusal, the same open dialog still accepts a typed name.
    dialog.nametext->userEdited("Cy");
    dialog.PushButton2->push();
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ("Cy", table->playerwintext->text());
}

// userClose is the window manager's close box; the dialog ignores it, so only its button can close
// it.
TEST_F(NameTest, WindowManagerCannotCloseIt) {
    auto& dialog = choosenewname(*table);
    dialog.userClose();
    EXPECT_FALSE(dialog.isClosed());
}

// New Game waits for the dialog and only then fills the bank.
TEST_F(NameTest, NewGameStartsWithTheAcceptedName) {
    // The log is cleared so that the single beep counted below comes from this New Game.
    platform.log.clear();
    int shown = 0;
    // The hook answers the dialog while newgame waits for it: first with an empty name, which is
    // refused with one beep, then with "Dora".
    platform.onModal = [&](tk::Window& window, tk::Window&) {
        auto& dialog = dynamic_cast<Choosenewname&>(window);
        ++shown;
        // The field opens with the platform's user name, and Place Bet stays disabled while the
        // dialog is open.
        EXPECT_EQ(platform.user, dialog.nametext->text());
        EXPECT_FALSE(table->bPlaceBet->enabled());
        dialog.nametext->userEdited("");
        dialog.PushButton2->push();
        dialog.nametext->userEdited("Dora");
        dialog.PushButton2->push();
    };
    table->newgame();
    EXPECT_EQ(1, shown);
    EXPECT_EQ("Dora", table->playername->text());
    EXPECT_EQ("Dora", table->playerwintext->text());
    // The bank is filled only after the dialog returns, from the fixture's newbanklevel of 1000,
    // in dollars and cents.
    EXPECT_EQ("Bank: $1000.00", table->moneyamount->text());
    EXPECT_TRUE(table->bPlaceBet->enabled());
    EXPECT_EQ(1, platform.beeps);
}

}  // namespace
}  // namespace tavrell::test
