// Card values, card faces, the draw's mapping and the shoe's refill rule.
#include "table/CardModel.h"

#include "toolkit/Numbers.h"

#include <algorithm>
#include <cmath>

namespace tavrell {

namespace {

// Indexed by (card - 1) / 13, so cards 1 to 13 are hearts, 14 to 26 diamonds, 27 to 39 spades and
// 40 to 52 clubs.
constexpr const char* Suits[] = {"Hearts", "Diamonds", "Spades", "Clubs"};

}  // namespace

// Card 27 gives 26 % 13 + 1 = 1, an ace; card 13 gives 13, a king.
int cardRank(int card) { return (card - 1) % 13 + 1; }

std::optional<int> cardPoints(int card) {
    if (card < 11) return card;
    if (card > 52) return std::nullopt;
    // Cards 11 to 52 score their rank capped at 10: card 24, rank 11, scores 10; card 14, rank 1,
    // scores 1.
    return std::min(cardRank(card), 10);
}

std::string cardFaceName(int card) {
    if (card < 1 || card > 52) return {};
    const int rank = cardRank(card);
    const char* suit = Suits[(card - 1) / 13];
    switch (rank) {
        case 11: return std::string(suit) + "J";
        case 12: return std::string(suit) + "Q";
        case 13: return std::string(suit) + "K";
        default: return suit + tk::Str(rank);
    }
}

int cardFromRandom(double r) {
    // A negative r fails the test, and so does NaN, since every comparison with NaN is false.
    if (!(r >= 0.0)) return 1;   // also NaN
    const double drawn = 1.0 + std::floor(52.0 * r);
    // r = 0.999 gives 1 + floor(51.948) = 52; r = 1.0 would give 53, which is kept at 52.
    return drawn > 52.0 ? 52 : static_cast<int>(drawn);
}

int decksInShoe(int numberofdecks) { return std::max(1, numberofdecks); }

bool cardAvailable(const ShoeCounts& shoe, int card, int numberofdecks) {
    return shoe[static_cast<std::size_t>(card)] < decksInShoe(numberofdecks);
}

bool shoeExhausted(const ShoeCounts& shoe, int numberofdecks) {
    for (int card = 1; card <= 52; ++card) {
        if (cardAvailable(shoe, card, numberofdecks)) return false;
    }
    return true;
}

int cardsDealt(const ShoeCounts& shoe) {
    int dealt = 0;
    for (int card = 1; card <= 52; ++card) dealt += shoe[static_cast<std::size_t>(card)];
    return dealt;
}

double shareDealt(const ShoeCounts& shoe, int numberofdecks) {
    // With 78 cards dealt from 2 decks: 78 / 52 / 2 * 100 = 75 per cent.
    return cardsDealt(shoe) / 52.0 / decksInShoe(numberofdecks) * 100.0;
}

bool refillDue(const ShoeCounts& shoe, int numberofdecks, int newCardPercentage) {
    return newCardPercentage < shareDealt(shoe, numberofdecks);
}

int soundVolumePercent(int setting) { return static_cast<int>(std::lround(setting / 5.0 * 100.0)); }

}  // namespace tavrell
