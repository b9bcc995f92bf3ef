/*
 * Plays a game up to a dialog: startGame answers the name dialog through the modal hook, and
 * placeBet stacks the shoe before pushing Place Bet.
 */
#include "tests/dialogs/DialogFixture.h"

#include "tests/support/NameDialog.h"

namespace tavrell::test {

void DialogFixture::startGame(const std::string& name) {
    platform.onModal = typeName(name);
    table->newgame();
    // The hook is cleared so that the name answer cannot catch a later modal window.
    platform.onModal = nullptr;
    playUntilIdle();
}

void DialogFixture::placeBet(const std::string& bet, std::initializer_list<int> cards) {
    platform.queueCards(cards);
    table->betplaced->userEdited(bet);
    table->bPlaceBet->push();
}

}  // namespace tavrell::test
