// Cards as tests name and stack them: card numbers by suit and rank, and the
// random number whose draw is a given card.
#pragma once

namespace tavrell::test {

// Card numbers by suit and rank (1 the ace, 11 to 13 the court cards).
constexpr int hearts(int rank) { return rank; }
constexpr int diamonds(int rank) { return 13 + rank; }
constexpr int spades(int rank) { return 26 + rank; }
constexpr int clubs(int rank) { return 39 + rank; }

// The random number in [0, 1) whose draw is `card` (1 to 52): the middle of
// the card's share of the range.
constexpr double randomForCard(int card) { return (card - 1 + 0.5) / 52.0; }

}  // namespace tavrell::test
