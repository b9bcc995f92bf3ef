// What tests read back from the table, the same for the core tests on the
// virtual clock and the tests of the real Qt backend: whether the dealing
// waits, and the faces on a row of cards; with the cards they stack.
#pragma once

#include "table/Mainwin.h"
#include "tests/support/Cards.h"
#include "toolkit/Media.h"

#include <array>
#include <cstddef>
#include <string>

namespace tavrell::test {

// The dealing chain waits, for the player, for the insurance answer or for
// the next bet, and no card moves.
inline bool dealingWaits(const Mainwin& table) {
    return table.CardDealingTimer->mode() == tk::Timer::Off && table.CardSlidingTimer->mode() == tk::Timer::Off &&
           table.stretchtimer->mode() == tk::Timer::Off;
}

// The card faces on a row of the table, by their pictures' names, each after
// a space.
inline std::string faces(const std::array<tk::Canvas*, 13>& row) {
    std::string text;
    for (std::size_t slot = 1; slot <= 12; ++slot) {
        if (const auto& picture = row[slot]->backdrop()) text.append(" ").append(picture->file().stem().string());
    }
    return text;
}

}  // namespace tavrell::test
