// What a hand is worth: its hard, soft and best totals and its result code,
// as plain functions over the card slots.
//
// The player's soft total counts the first ace as 11; the dealer's counts
// every ace as 11, so a dealer holding two aces is always valued at its hard
// total. The round engine applies these after each card; settlement turns
// the best totals into result codes.
#pragma once

#include "table/CardTypes.h"

namespace tavrell {

// Result codes of a settled hand; the higher code wins, 1..21 is the total.
inline constexpr int ResultBust = 0;
inline constexpr int ResultBlackJack = 22;
inline constexpr int ResultCharlie = 23;

struct HandTotals {
    int hard = 0;   // every ace 1
    int soft = 0;   // aces as 11: the first for the player, every one for the dealer
    int best = 0;
};

// Points of one slot: the card's points, 0 for an empty slot or a number
// that is no card.
int slotPoints(int card);

// The hand holds exactly two cards, or exactly five; slots fill without gaps.
bool holdsTwoCards(const HandSlots& hand);
bool holdsFiveCards(const HandSlots& hand);

// The player's totals over all twelve slots.
HandTotals playerTotals(const HandSlots& hand);

// The dealer's totals over all twelve slots: the same as adding each card as
// it is dealt (addDealerCard).
HandTotals dealerTotals(const HandSlots& hand);

// One more dealer card of these points added to the running totals.
void addDealerCard(int points, int& hard, int& soft);

// The dealer's best total from its running hard and soft totals.
int dealerBestTotal(int hard, int soft);

// A player hand's result code from its best total.
int playerResultCode(int best, const HandSlots& hand, bool fiveCardCharlie);

// The dealer's result code from its running hard and soft totals.
int dealerResultCode(int hard, int soft, const HandSlots& hand, bool fiveCardCharlie);

// The result code of a whole hand, for either side.
int handResult(const HandSlots& hand, bool isDealer, bool fiveCardCharlie);

}  // namespace tavrell
