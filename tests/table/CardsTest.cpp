// Cards and the shoe: points, the draw, refilling, clearing the rows and
// showing a dealt card.
#include "dialogs/Newshoewindow.h"
#include "shell/Addresses.h"
#include "table/CardModel.h"
#include "tests/support/Cards.h"
#include "tests/table/TableFixture.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace tavrell::test {
namespace {

using CardsTest = TableFixture;

// Cards run 1 to 52 in four runs of 13: 1, 14, 27 and 40 are aces worth 1, and 13, 26, 39 and 52
// are kings worth 10; 0 gives 0 without a complaint.
TEST_F(CardsTest, GetvalueGivesPointsAndComplainsAboutANumberPast52) {
    struct Row {
        int card;
        int points;
    };
    const Row rows[] = {{0, 0}, {1, 1}, {10, 10}, {13, 10}, {14, 1}, {26, 10},
                        {27, 1}, {39, 10}, {40, 1}, {49, 10}, {52, 10}};
    auto& w = table();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.card);
        EXPECT_EQ(row.points, w.getvalue(row.card));
    }
    EXPECT_EQ(0, platform.beeps);
    EXPECT_TRUE(platform.messages.empty());

    EXPECT_EQ(0, w.getvalue(53));
    // Only the last two log entries are compared, so whatever the table logged before does not
    // matter.
    EXPECT_EQ((std::vector<std::string>{
                  "beep", "message: An error occurred when assigning card values. Please send feedback to " +
                              feedbackAddress()}),
              std::vector<std::string>(platform.log.end() - 2, platform.log.end()));
}

TEST_F(CardsTest, CardFacesFollowSuitAndRank) {
    // 1 to 13 are hearts, 14 on diamonds, 27 on spades and 40 on clubs, the rank being the place
    // in the run, as 49 − 39 = 10; 0 and 53 have no face.
    const std::pair<int, const char*> rows[] = {{1, "Hearts1"},  {11, "HeartsJ"}, {12, "HeartsQ"}, {13, "HeartsK"},
                                                {14, "Diamonds1"}, {27, "Spades1"}, {49, "Clubs10"}, {52, "ClubsK"},
                                                {0, ""},         {53, ""}};
    for (const auto& [card, face] : rows) {
        SCOPED_TRACE(card);
        EXPECT_EQ(face, cardFaceName(card));
    }
}

TEST_F(CardsTest, OneDeckDealsEachCardOnceBeforeARefill) {
    auto& w = table();
    w.numberofdecks = 1;
    w.mNewcards();
    std::vector<int> drawn;
    // One deck holds each card once, so 52 draws after a refill, sorted, are exactly 1 to 52.
    for (int i = 0; i < 52; ++i) drawn.push_back(w.mGenerateCardNumber());
    std::sort(drawn.begin(), drawn.end());
    std::vector<int> everyCard(52);
    std::iota(everyCard.begin(), everyCard.end(), 1);
    EXPECT_EQ(everyCard, drawn);
    EXPECT_EQ("", w.checkInvariants());
}

TEST_F(CardsTest, ACardDealtAsOftenAsThereAreDecksIsNotDrawnAgain) {
    auto& w = table();
    w.numberofdecks = 2;
    w.mNewcards();
    // With two decks thecard[7] reaches 2 after two sevens, so the third and fourth 7 are refused
    // and the draw goes on to 9.
    platform.queueCards({7, 7, 7, 7, 9});
    EXPECT_EQ(7, w.mGenerateCardNumber());
    EXPECT_EQ(7, w.mGenerateCardNumber());
    EXPECT_EQ(9, w.mGenerateCardNumber());
    EXPECT_EQ(2, w.thecard[7]);
}

TEST_F(CardsTest, TheDrawNeverHangsAndNeverLeavesOneTo52) {
    struct Row {
        const char* name;
        int decks;
        bool exhausted;
        std::vector<double> randoms;
        int card;
    };
    // The card is the random number times 52, rounded down, plus 1, kept at 52 for an input of 1:
    // 0.5 gives 26 + 1 = 27.
    const Row rows[] = {
        {"a source that returns 1 gives the king of clubs", 1, false, {1.0}, 52},
        {"a source just below 1 too", 1, false, {0.9999999999999999}, 52},
        {"0 gives the ace of hearts", 1, false, {0.0}, 1},
        {"an exhausted shoe is refilled before the draw", 1, true, {0.0}, 1},
        {"a deck count of 0 counts as one deck", 0, true, {0.5}, 27},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& w = table();
        w.numberofdecks = row.decks;
        w.thecard.fill(0);
        // Marks every card dealt as often as there are decks, at least once, so the shoe is empty
        // and the draw must refill it first.
        if (row.exhausted) std::fill(w.thecard.begin() + 1, w.thecard.begin() + 53, std::max(1, row.decks));
        platform.randoms.assign(row.randoms.begin(), row.randoms.end());
        EXPECT_EQ(row.card, w.mGenerateCardNumber());
        // One card counted after the draw shows the refill cleared the counts before it.
        EXPECT_EQ(1, cardsDealt(w.thecard));
        EXPECT_EQ("", w.checkInvariants());
    }
}

// After a thousand refusals the draw picks among the cards left, whatever
// number the source gives for that pick.
TEST_F(CardsTest, ASourceThatKeepsNamingADealtCardStillGivesACard) {
    // The first 1001 numbers all name card 5, already dealt from the one deck; the pick after them
    // may be any double, even infinite or NaN, and the card must still be 1 to 52 and not 5.
    const double pickers[] = {randomForCard(5), 0.0, 0.9999999999999999, 1.0, 1e300,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double pick : pickers) {
        SCOPED_TRACE(testing::Message() << "pick " << pick);
        auto& w = table();
        w.numberofdecks = 1;
        w.mNewcards();
        w.thecard[5] = 1;
        platform.randoms.assign(1001, randomForCard(5));
        platform.randoms.push_back(pick);
        const int card = w.mGenerateCardNumber();
        // The draw consumes every queued number, the refusals and the pick.
        EXPECT_TRUE(platform.randoms.empty());
        EXPECT_NE(5, card);
        EXPECT_GE(card, 1);
        EXPECT_LE(card, 52);
        EXPECT_EQ("", w.checkInvariants());
    }
}

TEST_F(CardsTest, TheShoeIsRefilledOnlyPastItsThreshold) {
    struct Row {
        int decks;
        int percentage;
        int dealt;
        bool refilled;
    };
    // A refill comes only once the dealt count passes decks × 52 × percentage / 100: one deck at
    // 40% is 20.8, so 20 dealt keep the shoe and 21 refill it; two decks at 50% is 52, so 53
    // refill.
    const Row rows[] = {{2, 50, 52, false}, {2, 50, 53, true}, {1, 40, 20, false}, {1, 40, 21, true},
                        {1, 50, 26, false}, {1, 50, 27, true}, {1, 90, 46, false}, {1, 90, 47, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.decks << " decks at " << row.percentage << "%, " << row.dealt << " dealt");
        auto& w = table();
        // Closes a notice an earlier row opened, so findOpen sees only this row's.
        if (auto* notice = application.findOpen<Newshoewindow>()) notice->Close();
        w.numberofdecks = row.decks;
        w.pNewCardPercentage = row.percentage;
        w.thecard.fill(0);
        // Spreads the dealt cards round-robin over 1 to 52; 53 dealt give card 1 a second count.
        for (int i = 0; i < row.dealt; ++i) ++w.thecard[static_cast<std::size_t>(i % 52 + 1)];
        platform.sounds.clear();

        w.mCheckIfNewDecksAreNeeded();
        // A refill clears every count, opens the new-shoe notice and plays one sound.
        EXPECT_EQ(row.refilled ? 0 : row.dealt, cardsDealt(w.thecard));
        EXPECT_EQ(row.refilled, application.findOpen<Newshoewindow>() != nullptr);
        EXPECT_EQ(row.refilled ? 1u : 0u, platform.sounds.size());
    }
}

TEST_F(CardsTest, SoundsFollowTheirSwitchesAndVolumes) {
    auto& w = table();
    w.numberofdecks = 2;
    w.shuffleenabled = true;
    w.pDealCardVolume = 3;
    w.dealnewcardssound = true;
    w.pShuffleCardsVolume = 1;
    platform.sounds.clear();
    w.mGenerateCardNumber();
    w.mNewcards();
    w.shuffleenabled = false;
    w.dealnewcardssound = false;
    w.mGenerateCardNumber();
    w.mNewcards();
    // Only the draw and refill made with both switches on play: the deal at 3 × 20 = 60 and the
    // shuffle at 1 × 20 = 20.
    ASSERT_EQ(2u, platform.sounds.size());
    EXPECT_EQ("dealcard.mp3", platform.sounds[0].file);
    EXPECT_EQ(60, platform.sounds[0].volume);
    EXPECT_EQ("shuffle_cards.wav", platform.sounds[1].file);
    EXPECT_EQ(20, platform.sounds[1].volume);

    for (int setting = 1; setting <= 5; ++setting) EXPECT_EQ(setting * 20, soundVolumePercent(setting));
}

TEST_F(CardsTest, AHiddenNoticeStillRefillsWithItsSound) {
    auto& w = table();
    w.numberofdecks = 1;
    w.pNewCardPercentage = 50;
    w.pHideShuffleWindow = true;
    w.dealnewcardssound = true;
    // Every card dealt once, the unused ends 0 and 53 cleared: 52 dealt pass the 26 of one deck at
    // 50%.
    w.thecard.fill(1);
    w.thecard[0] = w.thecard[53] = 0;
    platform.sounds.clear();
    w.mCheckIfNewDecksAreNeeded();
    EXPECT_EQ(0, cardsDealt(w.thecard));
    EXPECT_EQ(nullptr, application.findOpen<Newshoewindow>());
    ASSERT_EQ(1u, platform.sounds.size());
    EXPECT_EQ("shuffle_cards.wav", platform.sounds[0].file);
}

TEST_F(CardsTest, ClearingParksEveryCanvasWithoutAPicture) {
    auto& w = table();
    // Puts card number slot on each of the player's slots, then moves it off its park position.
    for (int slot = 1; slot <= 12; ++slot) {
        w.thecanvastoslide = slot;
        w.positionplayercard(slot);
        w.playercanvas[slot]->setLeft(100);
    }
    w.PlayerCard[1] = 5;
    w.clearthecards();
    for (auto* row : {&w.computercanvas, &w.playercanvas, &w.playersplitcanvas}) {
        for (int slot = 1; slot <= 12; ++slot) {
            SCOPED_TRACE(testing::Message() << (*row)[slot]->name() << " " << slot);
            // Each slot parks at (slot − 1) × 24 − 320: -320 for slot 1, -56 for slot 12.
            EXPECT_EQ((slot - 1) * 24 - 320, (*row)[slot]->left());
            EXPECT_EQ(nullptr, (*row)[slot]->backdrop());
        }
    }
    // Clearing removes pictures only; the dealt card numbers stay.
    EXPECT_EQ(5, w.PlayerCard[1]);
}

TEST_F(CardsTest, ADealtCardShowsItsFaceOnTheSlotOfItsRow) {
    auto& w = table();
    w.thecanvastoslide = 3;
    // Cards land on the slot named by thecanvastoslide: 49 on the player's, 12 on the split row's
    // and 27 on the dealer's slot 3.
    w.positionplayercard(49);
    w.positionplayersplitcard(12);
    w.showtotals = false;
    w.comptotaltext->setText("untouched");
    w.positioncomputercard(27);
    ASSERT_NE(nullptr, w.playercanvas[3]->backdrop());
    EXPECT_EQ("Clubs10.gif", w.playercanvas[3]->backdrop()->file().filename());
    EXPECT_EQ("HeartsQ.gif", w.playersplitcanvas[3]->backdrop()->file().filename());
    EXPECT_EQ("Spades1.gif", w.computercanvas[3]->backdrop()->file().filename());
    EXPECT_EQ("untouched", w.comptotaltext->text());
    // Positioning also parks the canvas: (3 − 1) × 24 − 320 = -272.
    EXPECT_EQ((3 - 1) * 24 - 320, w.playercanvas[3]->left());

    // A number that is no card leaves the picture as it was.
    w.positionplayercard(0);
    EXPECT_EQ("Clubs10.gif", w.playercanvas[3]->backdrop()->file().filename());

    w.showtotals = true;
    w.computertotal = 1;
    w.computertotal2 = 11;
    // With totals on, the dealer's 1 and 11 show as 11, the better of the two.
    w.positioncomputercard(1);
    EXPECT_EQ("11", w.comptotaltext->text());
}

}  // namespace
}  // namespace tavrell::test
