// The card types that the rules and the table window share. A card is a
// number from 1 to 52: hearts, diamonds, spades and clubs, each from the ace
// to the king; 0 marks an empty slot.
#pragma once

#include <array>

namespace tavrell {

// A hand: slots 1 to 12 hold card numbers, 0 an empty slot; slots 0 and 13
// are never filled.
using HandSlots = std::array<int, 14>;

// The shoe: for each card 1..52 the copies dealt since it was last refilled;
// elements 0 and 53 are never used.
using ShoeCounts = std::array<int, 54>;

}  // namespace tavrell
