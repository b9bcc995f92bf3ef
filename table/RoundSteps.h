// Small steps of the round engine that several of its source files share:
// reading the bet and the bank label, the guards against a sliding card and a
// counting bank, playing a sound at its volume setting, and handing the turn
// on when a hand stops.
#pragma once

#include "toolkit/Media.h"

#include <memory>
#include <string>
#include <string_view>

namespace tavrell {

class Mainwin;

// The bet: the number in the bet field, which cannot hold a sign.
double betOnTable(const Mainwin& table);

// The bank label reads this, then an amount.
inline constexpr std::string_view BankPrefix = "Bank: $";

// The amount the bank label shows: the number after its first seven
// characters (the prefix), 0 when there is none.
double bankOnLabel(const Mainwin& table);

// The bank label for an amount at rest, in dollars and cents.
std::string bankLabelText(double amount);

// The bank label is still counting to the bank, or the coins are about to
// start the count.
bool bankCounting(const Mainwin& table);

// A card is still sliding into place; most actions wait for it.
bool cardSliding(const Mainwin& table);

// Enables or disables Surrender, with the help tag that says why.
void offerSurrender(Mainwin& table, bool offered);

// Lets the dealing chain run again.
void startDealing(Mainwin& table);

// Plays a sound at a volume setting of 1 to 5 (20 to 100 per cent); a sound
// whose file is missing is skipped.
void playAtVolume(const std::shared_ptr<tk::Sound>& sound, int volumeSetting);

// The shuffle sound of a refilled shoe, when it is switched on.
void playShuffleSound(const Mainwin& table);

// The main hand takes no more cards. After a split whose second hand is
// still open the player goes on with that hand; otherwise the dealing chain
// takes over.
void stopMainHand(Mainwin& table);

// The split hand takes no more cards; the dealing chain takes over.
void stopSplitHand(Mainwin& table);

}  // namespace tavrell
