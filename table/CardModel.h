// The rules of cards and of the shoe, as plain functions over numbers: what
// a card is worth, which face it shows, how a random number picks a card, when
// the shoe wants refilling, and how loud a sound plays.
//
// The table window's methods apply these with their sounds, pictures and
// messages around them; tests check the rules here directly.
#pragma once

#include "table/CardTypes.h"

#include <optional>
#include <string>

namespace tavrell {

// The points of a card number: below 11 the number itself (an empty slot is
// worth 0), the court cards 10, an ace 1. Nothing for a number above 52.
std::optional<int> cardPoints(int card);

// The rank of a card number 1..52: 1 the ace, 2 to 10, 11 to 13 the court
// cards.
int cardRank(int card);

// The file name of a card's face ("Hearts1", "DiamondsJ", "ClubsK"); empty
// outside 1..52.
std::string cardFaceName(int card);

// The card a uniform random r in [0, 1) picks: 1 + floor(52 r), kept within
// 1..52 even for a source that returns 1 or more.
int cardFromRandom(double r);

// The number of decks the shoe really holds: at least one.
int decksInShoe(int numberofdecks);

// True while card n still has a copy in the shoe.
bool cardAvailable(const ShoeCounts& shoe, int card, int numberofdecks);
bool shoeExhausted(const ShoeCounts& shoe, int numberofdecks);
int cardsDealt(const ShoeCounts& shoe);

// The share of the shoe dealt, in per cent, and whether the refill threshold
// is passed (strictly: exactly at the threshold the shoe is kept).
double shareDealt(const ShoeCounts& shoe, int numberofdecks);
bool refillDue(const ShoeCounts& shoe, int numberofdecks, int newCardPercentage);

// The volume in per cent for a volume setting 1..5: 20, 40, 60, 80, 100.
int soundVolumePercent(int setting);

}  // namespace tavrell
