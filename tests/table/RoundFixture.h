// Rounds of the game under test: a game begun through New Game, bets placed
// with the shoe stacked, time played on to the player's turn or the end of
// the round, and the round read back as the player saw it.
#pragma once

#include "table/HandValues.h"
#include "tests/support/NameDialog.h"
#include "tests/support/Rounds.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/table/TableFixture.h"
#include "toolkit/Numbers.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavrell::test {

// Surrender's help tag while the button is off.
constexpr const char* SurrenderRefused =
    "Surrender is unavailable when you have been dealt more than two cards, the dealer has BlackJack, or you are "
    "already unable to take more cards.";

struct RoundFixture : TableFixture {
    Mainwin* t = nullptr;

    void SetUp() override {
        t = &table();
        // Rounds are read without the welcome window's noise.
        platform.log.clear();
        platform.sounds.clear();
    }

    // New Game, with `name` typed into the name dialog.
    void startGame(const std::string& name = "Ann") {
        platform.onModal = typeName(name);
        t->newgame();
        platform.onModal = nullptr;
        ASSERT_TRUE(clock.runUntilIdle());
    }

    // Types the bet and presses Place Bet; the next cards drawn are `cards`
    // (player, dealer, player, then whoever draws next).
    void placeBet(const std::string& bet, std::initializer_list<int> cards) {
        platform.queueCards(cards);
        soundsBefore_ = platform.sounds.size();
        t->betplaced->userEdited(bet);
        t->bPlaceBet->push();
    }

    // Plays time on until the dealing chain waits: for the player, for the
    // insurance dialog, or because the round is settled.
    void playUntilDealingWaits() {
        ASSERT_TRUE(clock.runUntil([&] { return dealingWaits(*t); }));
    }

    // Presses a button and lets the card it deals, if any, slide into place.
    void press(tk::BevelButton& button) {
        button.push();
        ASSERT_TRUE(clock.runUntil([&] { return t->CardSlidingTimer->mode() == tk::Timer::Off; }));
    }

    // Plays time on until nothing moves: flashes over, the bank counted.
    void playUntilIdle() { ASSERT_TRUE(clock.runUntilIdle()); }

    // The round as the player saw it: the card faces on the three rows, the
    // bank label, and the sounds since the bet other than each card's deal
    // sound.
    std::string transcript() const {
        std::string text = "dealer:" + faces(t->computercanvas) + "\nplayer:" + faces(t->playercanvas) +
                           "\nsplit:" + faces(t->playersplitcanvas) + "\n" + t->moneyamount->text() + "\nsounds:";
        for (std::size_t i = soundsBefore_; i < platform.sounds.size(); ++i) {
            const auto& sound = platform.sounds[i];
            if (sound.file == "dealcard.mp3") continue;
            text += " " + sound.file + " " + tk::Str(sound.volume);
        }
        return text;
    }

    // Lays out a finished round directly, as the dealing chain would leave
    // it for settlement: the hands with their running totals.
    void layOutHands(const std::vector<int>& player, const std::vector<int>& split, const std::vector<int>& dealer) {
        fill(t->PlayerCard, player);
        fill(t->PlayerSplitCard, split);
        fill(t->ComputerCard, dealer);
        const HandTotals main = playerTotals(t->PlayerCard);
        t->playertotal = main.hard;
        t->playerresult = main.best;
        t->PlayerHasSplit = !split.empty();
        const HandTotals second = playerTotals(t->PlayerSplitCard);
        t->playersplittotal = second.hard;
        t->playersplitresult = second.best;
        const HandTotals dealerHand = dealerTotals(t->ComputerCard);
        t->computertotal = dealerHand.hard;
        t->computertotal2 = dealerHand.soft;
        t->PlayerStopped = true;
        t->PlayerStoppedSplit = t->PlayerHasSplit;
    }

    // Sets the bank as a bet would read it back from the label.
    void setBank(double bank) {
        t->pTargetMoney = bank;
        t->moneyamount->setText("Bank: $" + tk::Format(bank, "#.00"));
    }

private:
    static void fill(HandSlots& hand, const std::vector<int>& cards) {
        hand.fill(0);
        int slot = 1;
        for (const int card : cards) hand[static_cast<std::size_t>(slot++)] = card;
    }

    std::size_t soundsBefore_ = 0;
};

}  // namespace tavrell::test
