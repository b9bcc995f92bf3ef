// Whole rounds on the virtual clock with a stacked shoe, each read back as
// the player saw it: the cards on the table, the bank label and the sounds.
#include "dialogs/WInsuranceWindow.h"
#include "table/Timings.h"
#include "tests/table/RoundFixture.h"

namespace tavrell::test {
namespace {

using Round = RoundFixture;

// The stacked cards go to the player, the dealer, then the player again. The dealer's second card
// follows the player's turn. Ace and king is a blackjack, paid two to one here: 1000 + 2 × 100 =
// 1200. The blackjack sound plays before the register and the coins.
TEST_F(Round, BlackJackAgainstATenSettlesAsSoonAsTheDealerHasTwoCards) {
    startGame();
    placeBet("100", {hearts(1), spades(10), hearts(13), clubs(7)});
    playUntilDealingWaits();
    // The player never had a turn: the round is over and waits for a bet.
    EXPECT_TRUE(t->bPlaceBet->enabled());
    // Only once the clock has run idle are the bank label, the counters and the sound list final.
    playUntilIdle();
    EXPECT_EQ("dealer: Spades10 Clubs7\n"
              "player: Hearts1 HeartsK\n"
              "split:\n"
              "Bank: $1200.00\n"
              "sounds: sBlackJackSound.wav 100 cashregister.mp3 100 coins.mp3 100",
              transcript());
    // The win is counted once on the player's side, and the bet box keeps 100 for the next round.
    EXPECT_EQ("1", t->playerwin->text());
    EXPECT_EQ("100", t->betplaced->text());
    EXPECT_EQ("", t->checkInvariants());
}

TEST_F(Round, CardsWaitForTheCardBeforeThemToArrive) {
    startGame();
    placeBet("100", {hearts(10), spades(10), hearts(9), clubs(7)});
    // One dealing period places the player's first card, and CardSlidingTimer then moves it. The
    // loop steps in quarter periods and checks that the dealer's first card stays empty until the
    // slide is over.
    clock.advance(timing::DealingPeriod);
    ASSERT_NE(0, t->PlayerCard[1]);
    while (t->CardSlidingTimer->mode() != tk::Timer::Off) {
        EXPECT_EQ(0, t->ComputerCard[1]);
        clock.advance(timing::SlidingPeriod / 4);
    }
    // With the slide finished, the chain goes on and deals the dealer's first card and the
    // player's second.
    playUntilDealingWaits();
    EXPECT_NE(0, t->ComputerCard[1]);
    EXPECT_NE(0, t->PlayerCard[2]);
}

TEST_F(Round, InsuredDealerBlackJackSettlesBeforeThePlayerActs) {
    startGame();
    // The dealer's up card is the Spades ace, so the insurance sheet opens while the dealer's
    // second card is still undealt.
    placeBet("100", {hearts(10), spades(1), diamonds(9), clubs(13)});
    playUntilDealingWaits();
    auto* sheet = application.findOpen<WInsuranceWindow>();
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ(0, t->ComputerCard[2]);

    // An insurance of 50 is taken, and the Clubs king then gives the dealer a blackjack with no
    // player turn: 1000 − 50 + 2 × 50 = 1050.
    sheet->eInsuranceBet->userEdited("50");
    sheet->PushButton1->push();
    playUntilIdle();
    // The hand loses its lowered bet of 50; the insurance wins twice 50.
    EXPECT_EQ("dealer: Spades1 ClubsK\n"
              "player: Hearts10 Diamonds9\n"
              "split:\n"
              "Bank: $1050.00\n"
              "sounds: sBlackJackSound.wav 100 cashregister.mp3 100 coins.mp3 100",
              transcript());
    // The 50 taken out for insurance goes back into the bet box, which shows the 100 first placed.
    EXPECT_EQ("100", t->betplaced->text());
    EXPECT_EQ("", t->checkInvariants());
}

TEST_F(Round, DeclinedInsuranceHandsTheTurnToThePlayer) {
    startGame();
    placeBet("100", {hearts(10), spades(1), diamonds(9), clubs(7)});
    playUntilDealingWaits();
    auto* sheet = application.findOpen<WInsuranceWindow>();
    ASSERT_NE(nullptr, sheet);
    // The second button declines, so no stake comes out of the bet.
    sheet->PushButton2->push();
    playUntilDealingWaits();
    ASSERT_TRUE(t->bStay->enabled());

    press(*t->bStay);
    // After Stay the dealer's hole card Clubs7 is dealt. The player's 19 wins even money: 1000 +
    // 100 = 1100, with no blackjack sound.
    playUntilIdle();
    // Ace and seven is a soft 18: the dealer stands on it.
    EXPECT_EQ("dealer: Spades1 Clubs7\n"
              "player: Hearts10 Diamonds9\n"
              "split:\n"
              "Bank: $1100.00\n"
              "sounds: cashregister.mp3 100 coins.mp3 100",
              transcript());
    EXPECT_EQ("", t->checkInvariants());
}

TEST_F(Round, DealerAceWithoutTheOfferTakesItsSecondCardAtOnce) {
    startGame();
    // With the offer off, the ace up card sends the dealer straight to its second card. The Clubs
    // king makes a blackjack, and the player's 19 loses 100 without a turn: 1000 − 100 = 900.
    t->pOfferInsurance = false;
    placeBet("100", {hearts(10), spades(1), diamonds(9), clubs(13)});
    // No button is pressed: the round runs from the deal to the settlement on its own.
    playUntilIdle();
    EXPECT_EQ(nullptr, application.findOpen<WInsuranceWindow>());
    EXPECT_EQ("dealer: Spades1 ClubsK\n"
              "player: Hearts10 Diamonds9\n"
              "split:\n"
              "Bank: $900.00\n"
              "sounds: sBlackJackSound.wav 100 cashregister.mp3 100 coins.mp3 100",
              transcript());
    EXPECT_EQ("", t->checkInvariants());
}

// With five-card charlie no insurance is offered, and the dealer's second
// card comes when the player's five cards have stopped the hand.
TEST_F(Round, CharlieStopsTheHandAtFiveCards) {
    startGame();
    t->fivecardcharlieon = true;
    // The order is player, dealer, player, then the three hits, and the dealer's second card last,
    // since that card waits for the player's hand to stop.
    placeBet("100", {hearts(2), spades(1), hearts(3), diamonds(2), diamonds(3), hearts(4), clubs(13)});
    playUntilDealingWaits();
    EXPECT_EQ(nullptr, application.findOpen<WInsuranceWindow>());
    EXPECT_EQ(0, t->ComputerCard[2]);
    // Three hits make five cards totalling 2 + 3 + 2 + 3 + 4 = 14, and the fifth card stops the
    // hand.
    press(*t->bHit);
    press(*t->bHit);
    press(*t->bHit);
    EXPECT_FALSE(t->bHit->enabled());
    playUntilIdle();
    // Charlie (23) beats the dealer's two-card 21 (22) at even money; the
    // dealer's 21 plays no sound while charlie is on.
    EXPECT_EQ("dealer: Spades1 ClubsK\n"
              "player: Hearts2 Hearts3 Diamonds2 Diamonds3 Hearts4\n"
              "split:\n"
              "Bank: $1100.00\n"
              "sounds: cashregister.mp3 100 coins.mp3 100",
              transcript());
    EXPECT_EQ("", t->checkInvariants());
}

TEST_F(Round, WithCharlieOnATwoCardTwentyOneLeavesTheTurnOpen) {
    startGame();
    t->fivecardcharlieon = true;
    // Ace and king is still 21 in two cards, yet Hit and Stay stay open. After Stay the dealer
    // stands on 9 + 8 = 17. The hand is still paid two to one, 1000 + 200 = 1200, but without the
    // blackjack sound.
    placeBet("100", {hearts(1), spades(9), hearts(13), clubs(8)});
    playUntilDealingWaits();
    EXPECT_TRUE(t->bStay->enabled());
    EXPECT_TRUE(t->bHit->enabled());
    press(*t->bStay);
    playUntilIdle();
    EXPECT_EQ("dealer: Spades9 Clubs8\n"
              "player: Hearts1 HeartsK\n"
              "split:\n"
              "Bank: $1200.00\n"
              "sounds: cashregister.mp3 100 coins.mp3 100",
              transcript());
}

// Each row restarts the game, so the bank starts again at 1000. The player's 10 + 6 hits the
// Diamonds ten, busts at 26 and loses 100 in both rows. Only the dealer's 12 differs: it rests
// with computerstop set, and otherwise draws Clubs5 to 17.
TEST_F(Round, BustPlayerMeetsADealerThatDrawsOnlyWithoutComputerStop) {
    struct Row {
        const char* name;
        bool computerstop;
        const char* transcript;
    };
    const Row rows[] = {
        {"dealer rests", true,
         "dealer: Spades10 Clubs2\nplayer: Hearts10 Hearts6 Diamonds10\nsplit:\nBank: $900.00\n"
         "sounds: cashregister.mp3 100 coins.mp3 100"},
        {"dealer draws to 17", false,
         "dealer: Spades10 Clubs2 Clubs5\nplayer: Hearts10 Hearts6 Diamonds10\nsplit:\nBank: $900.00\n"
         "sounds: cashregister.mp3 100 coins.mp3 100"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startGame();
        t->computerstop = row.computerstop;
        placeBet("100", {hearts(10), spades(10), hearts(6), diamonds(10), clubs(2), clubs(5)});
        playUntilDealingWaits();
        press(*t->bHit);
        playUntilIdle();
        EXPECT_EQ(row.transcript, transcript());
        EXPECT_EQ("", t->checkInvariants());
        // Clubs5 is never dealt in the resting row. Clearing the randoms keeps it from feeding the
        // next row.
        platform.randoms.clear();
    }
}

// One hand bust and the dealer holding one card: the dealer takes its second
// card, then the round settles without the dealer drawing to 17.
TEST_F(Round, SplitWithOneHandBustSettlesOnceTheDealerHasTwoCards) {
    startGame();
    // Two eights can be split. The main hand then takes Hearts10 and the split hand Diamonds5. The
    // Clubs ten busts the split hand at 23, and the dealer's second card is Clubs6, for 16.
    placeBet("100", {hearts(8), spades(10), diamonds(8), hearts(10), diamonds(5), clubs(10), clubs(6)});
    playUntilDealingWaits();
    ASSERT_TRUE(t->bSplit->enabled());
    press(*t->bSplit);
    playUntilDealingWaits();
    // The window grows to its split height and the arrow points at the main hand, which plays
    // first.
    EXPECT_EQ(geometry::SplitHeight, t->height());
    EXPECT_EQ(geometry::ArrowTopMainHand, t->splitarrow->top());

    press(*t->bStay);
    // Stay on the main hand moves the arrow to the split hand and starts no dealing, because the
    // split hand still has its turn.
    EXPECT_EQ(geometry::ArrowTopSplitHand, t->splitarrow->top());
    EXPECT_EQ(tk::Timer::Off, t->CardDealingTimer->mode());
    press(*t->bHit);
    playUntilIdle();
    // 18 beats 16 and the bust split hand loses: no money moves.
    EXPECT_EQ("dealer: Spades10 Clubs6\n"
              "player: Hearts8 Hearts10\n"
              "split: Diamonds8 Diamonds5 Clubs10\n"
              "Bank: $1000.00\n"
              "sounds: cashregister.mp3 100",
              transcript());
    // Each side is counted one win: the main hand's 18 for the player and the bust split hand for
    // the dealer.
    EXPECT_EQ("1", t->playerwin->text());
    EXPECT_EQ("1", t->Compwin->text());
    EXPECT_EQ("", t->checkInvariants());
}

TEST_F(Round, SurrenderWaitsForTheDealersSecondCard) {
    startGame();
    placeBet("100", {hearts(10), spades(10), hearts(6), clubs(7)});
    playUntilDealingWaits();
    ASSERT_TRUE(t->bSurrender->enabled());
    // Surrender returns half the bet once the dealer's Clubs7 is dealt: 1000 − 50 = 950. It is
    // counted as a dealer win.
    t->bSurrender->push();
    playUntilIdle();
    EXPECT_EQ("dealer: Spades10 Clubs7\n"
              "player: Hearts10 Hearts6\n"
              "split:\n"
              "Bank: $950.00\n"
              "sounds: cashregister.mp3 100 coins.mp3 100",
              transcript());
    EXPECT_EQ("0", t->playerwin->text());
    EXPECT_EQ("1", t->Compwin->text());
    EXPECT_EQ("100", t->betplaced->text());
    EXPECT_EQ("", t->checkInvariants());
}

// The player always stands on 19. Across the rows the dealer draws on soft 17 and hard 16, and
// stands on soft 18 and hard 17.
TEST_F(Round, DealerDrawsToItsStandingTotals) {
    struct Row {
        const char* name;
        std::vector<int> dealer;
        const char* shown;
    };
    const Row rows[] = {
        {"ace and six draws", {spades(1), spades(6), clubs(2)}, "dealer: Spades1 Spades6 Clubs2"},
        {"ace and seven stands", {spades(1), spades(7), clubs(2)}, "dealer: Spades1 Spades7"},
        {"ten and seven stands", {spades(10), spades(7), clubs(2)}, "dealer: Spades10 Spades7"},
        {"hard sixteen draws", {spades(10), spades(6), clubs(3)}, "dealer: Spades10 Spades6 Clubs3"},
        // Every ace counts 11 in the soft total (27 here), so only the hard 7 counts.
        {"ace, ace and five draws", {spades(1), clubs(1), spades(5), clubs(10)},
         "dealer: Spades1 Clubs1 Spades5 Clubs10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startGame();
        t->pOfferInsurance = false;
        // The player's ten, the dealer's first card and the player's nine are queued. Each later
        // dealer card goes in as the random number that randomForCard gives for it.
        platform.queueCards({hearts(10), row.dealer[0], diamonds(9)});
        for (std::size_t i = 1; i < row.dealer.size(); ++i) platform.randoms.push_back(randomForCard(row.dealer[i]));
        // The empty list adds nothing, since every card is already set up above.
        placeBet("100", {});
        playUntilDealingWaits();
        press(*t->bStay);
        playUntilIdle();
        // Only the first line of the transcript, the dealer's cards, is compared.
        EXPECT_EQ(row.shown, transcript().substr(0, transcript().find('\n')));
        // In a standing row the Clubs2 is never drawn, and clearing keeps it out of the next row.
        platform.randoms.clear();
    }
}

// Twelve cards whose hard total is 8 × 1 + 4 × 2 = 16. With every ace at 11 the soft total is over
// 21 from the second ace on.
const std::vector<int> eightAcesAndFourTwos{spades(1),  clubs(1),    hearts(1), diamonds(1),
                                             spades(1),  clubs(1),    hearts(1), diamonds(1),
                                             hearts(2),  diamonds(2), spades(2), clubs(2)};

// Twelve slots are all a hand has: a twelfth card stops the player's hand
// and the dealer stands on twelve cards, whatever their total.
TEST_F(Round, PlayerHandStopsAtTwelveCards) {
    startGame();
    // The player gets the first two aces around the dealer's Spades ten. Each of the ten remaining
    // cards is fed just before the Hit that draws it.
    platform.queueCards({eightAcesAndFourTwos[0], spades(10), eightAcesAndFourTwos[1]});
    placeBet("100", {});
    playUntilDealingWaits();
    for (std::size_t i = 2; i < eightAcesAndFourTwos.size(); ++i) {
        platform.randoms.push_back(randomForCard(eightAcesAndFourTwos[i]));
        press(*t->bHit);
    }
    EXPECT_TRUE(t->PlayerStopped);
    EXPECT_FALSE(t->bHit->enabled());
    // The dealer's second card is queued only now, after the player's hand has stopped.
    platform.queueCards({clubs(7)});
    playUntilIdle();
    // Sixteen against 17.
    EXPECT_EQ("dealer: Spades10 Clubs7\n"
              "player: Spades1 Clubs1 Hearts1 Diamonds1 Spades1 Clubs1 Hearts1 Diamonds1 Hearts2 Diamonds2 Spades2 "
              "Clubs2\n"
              "split:\n"
              "Bank: $900.00\n"
              "sounds: cashregister.mp3 100 coins.mp3 100",
              transcript());
    EXPECT_EQ("", t->checkInvariants());
}

TEST_F(Round, DealerStandsOnTwelveCards) {
    startGame();
    // With the offer off, the dealer's ace brings its second card at once, before the player's
    // turn.
    t->pOfferInsurance = false;
    platform.queueCards({hearts(10), eightAcesAndFourTwos[0], diamonds(10)});
    // All eleven cards after the first ace come as random numbers. Only the hard total counts, and
    // it is still below 17 when the twelfth card ends the hand at 16.
    for (std::size_t i = 1; i < eightAcesAndFourTwos.size(); ++i) {
        platform.randoms.push_back(randomForCard(eightAcesAndFourTwos[i]));
    }
    placeBet("100", {});
    playUntilDealingWaits();
    press(*t->bStay);
    playUntilIdle();
    // Twenty against a hard 16 in twelve cards.
    EXPECT_EQ("dealer: Spades1 Clubs1 Hearts1 Diamonds1 Spades1 Clubs1 Hearts1 Diamonds1 Hearts2 Diamonds2 Spades2 "
              "Clubs2\n"
              "player: Hearts10 Diamonds10\n"
              "split:\n"
              "Bank: $1100.00\n"
              "sounds: cashregister.mp3 100 coins.mp3 100",
              transcript());
    EXPECT_EQ("", t->checkInvariants());
}

}  // namespace
}  // namespace tavrell::test
