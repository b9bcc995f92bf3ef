#include "tests/dialogs/DialogFixture.h"

#include "dialogs/Choosenewname.h"

namespace tavrell::test {

void DialogFixture::startGame(const std::string& name) {
    platform.onModal = [name](tk::Window& dialog, tk::Window&) {
        auto& names = dynamic_cast<Choosenewname&>(dialog);
        names.nametext->userEdited(name);
        names.PushButton2->push();
    };
    table->newgame();
    platform.onModal = nullptr;
    playUntilIdle();
}

void DialogFixture::placeBet(const std::string& bet, std::initializer_list<int> cards) {
    platform.queueCards(cards);
    table->betplaced->userEdited(bet);
    table->bPlaceBet->push();
}

}  // namespace tavrell::test
