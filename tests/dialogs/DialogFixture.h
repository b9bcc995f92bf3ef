// A running table for the tests of the windows that open over it (the
// dialogs, the high-score window): the application on a scripted platform
// and a virtual clock, the table window open, and helpers that play a game
// as far as a dialog.
#pragma once

#include "shell/Menu.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace tavrell::test {

struct DialogFixture : ::testing::Test {
    ScriptedPlatform platform;
    VirtualClock clock;
    app application{platform, clock};
    Mainwin* table = nullptr;

    void SetUp() override {
        application.setMenuBar(Menu::shared());
        table = &mainwin();
        table->newbanklevel = 1000;   // every game here starts with $1000
    }

    template <class W>
    W* findOpen() const {
        return application.findOpen<W>();
    }

    // New Game, answering the name dialog with `name`.
    void startGame(const std::string& name = "Ann");

    // Types `bet` and places it, with the shoe stacked so that the next cards
    // drawn are `cards` (player, dealer, player, then whoever draws next).
    void placeBet(const std::string& bet, std::initializer_list<int> cards);

    // Plays time on until no timer is armed: the player's turn, or the round's end.
    void playUntilIdle() { ASSERT_TRUE(clock.runUntilIdle()); }
};

}  // namespace tavrell::test
