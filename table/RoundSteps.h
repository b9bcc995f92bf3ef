// Small steps of the round engine that several of its source files share:
// reading the bet, the guard against a sliding card, playing a sound at its
// volume setting, and handing the turn on when the main hand stops.
#pragma once

#include "toolkit/Media.h"

#include <memory>

namespace tavrell {

class Mainwin;

// The bet: the number in the bet field, which cannot hold a sign.
double betOnTable(const Mainwin& table);

// A card is still sliding into place; most actions wait for it.
bool cardSliding(const Mainwin& table);

// Lets the dealing chain run again.
void startDealing(Mainwin& table);

// Plays a sound at a volume setting of 1 to 5 (20 to 100 per cent); a sound
// whose file is missing is skipped.
void playAtVolume(const std::shared_ptr<tk::Sound>& sound, int volumeSetting);

// The main hand takes no more cards. After a split whose second hand is
// still open the player goes on with that hand; otherwise the dealing chain
// takes over.
void stopMainHand(Mainwin& table);

}  // namespace tavrell
