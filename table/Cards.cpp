// Cards on the table: their points, the draw from the shoe with its sound,
// the refill of the shoe with its notice, clearing the rows and putting a
// dealt card's face on its canvas.
#include "table/Mainwin.h"
#include "table/RoundSteps.h"

#include "dialogs/Newshoewindow.h"
#include "shell/Addresses.h"
#include "shell/Resources.h"
#include "table/CardModel.h"
#include "table/Timings.h"
#include "toolkit/Application.h"

#include <algorithm>
#include <cmath>

namespace tavrell {

namespace {

using PictureAccessor = std::shared_ptr<tk::Picture> (*)();

// Card n's face is element n - 1: hearts, diamonds, spades, clubs, each from
// the ace to the king.
constexpr PictureAccessor CardFaces[52] = {
    Hearts1,   Hearts2,   Hearts3,   Hearts4,   Hearts5,   Hearts6,    Hearts7,   Hearts8,   Hearts9,
    Hearts10,  HeartsJ,   HeartsQ,   HeartsK,   Diamonds1, Diamonds2,  Diamonds3, Diamonds4, Diamonds5,
    Diamonds6, Diamonds7, Diamonds8, Diamonds9, Diamonds10, DiamondsJ, DiamondsQ, DiamondsK, Spades1,
    Spades2,   Spades3,   Spades4,   Spades5,   Spades6,   Spades7,    Spades8,   Spades9,   Spades10,
    SpadesJ,   SpadesQ,   SpadesK,   Clubs1,    Clubs2,    Clubs3,     Clubs4,    Clubs5,    Clubs6,
    Clubs7,    Clubs8,    Clubs9,    Clubs10,   ClubsJ,    ClubsQ,     ClubsK,
};

// A random source that keeps naming dealt cards would hold the draw for
// ever; after this many refusals the draw picks among the cards left.
constexpr int MaxRefusedDraws = 1000;

// Still uniform over the cards left: r picks one of them directly.
int pickAmongCardsLeft(const ShoeCounts& shoe, int numberofdecks, double r) {
    int left[52];
    int count = 0;
    for (int card = 1; card <= 52; ++card) {
        if (cardAvailable(shoe, card, numberofdecks)) left[count++] = card;
    }
    // Clamped while still a double: an infinite or huge r has no int value.
    const double scaled = r >= 0.0 ? std::floor(r * count) : 0.0;   // also NaN
    return left[static_cast<int>(std::min(scaled, count - 1.0))];
}

void showCard(const std::array<tk::Canvas*, 13>& row, int slot, int card) {
    if (slot < 1 || slot > 12 || card < 1 || card > 52) return;
    row[static_cast<std::size_t>(slot)]->setBackdrop(CardFaces[card - 1]());
}

}  // namespace

int Mainwin::getvalue(int card) {
    if (const auto points = cardPoints(card)) return *points;
    auto& platform = app().platform();
    platform.beep();
    platform.messageBox("An error occurred when assigning card values. Please send feedback to " + feedbackAddress());
    return 0;
}

int Mainwin::mGenerateCardNumber() {
    if (shuffleenabled) playAtVolume(dealcard(), pDealCardVolume);
    // A long round can use up the shoe before the end-of-round test refills it.
    if (shoeExhausted(thecard, numberofdecks)) mNewcards();

    auto& platform = app().platform();
    int card = cardFromRandom(platform.random());
    for (int refused = 0; !cardAvailable(thecard, card, numberofdecks); ++refused) {
        const double r = platform.random();
        card = refused < MaxRefusedDraws ? cardFromRandom(r) : pickAmongCardsLeft(thecard, numberofdecks, r);
    }
    ++thecard[static_cast<std::size_t>(card)];
    return card;
}

void Mainwin::mNewcards() {
    thecard.fill(0);
    playShuffleSound(*this);
}

void Mainwin::mCheckIfNewDecksAreNeeded() {
    if (!refillDue(thecard, numberofdecks, pNewCardPercentage)) return;
    // The notice comes first and the refill does not wait for it to close.
    if (!pHideShuffleWindow) newshoewindow(*this).ShowWithin(*this);
    mNewcards();
}

void Mainwin::clearthecards() {
    for (int slot = 1; slot <= 12; ++slot) {
        for (auto* row : {&computercanvas, &playercanvas, &playersplitcanvas}) {
            tk::Canvas* canvas = (*row)[static_cast<std::size_t>(slot)];
            canvas->setBackdrop(nullptr);
            canvas->setLeft(geometry::parkedLeft(slot));
        }
    }
}

void Mainwin::positionplayercard(int card) { showCard(playercanvas, thecanvastoslide, card); }

void Mainwin::positioncomputercard(int card) {
    showCard(computercanvas, thecanvastoslide, card);
    if (showtotals) mShowTotals();
}

void Mainwin::positionplayersplitcard(int card) { showCard(playersplitcanvas, thecanvastoslide, card); }

}  // namespace tavrell
