// The game's pictures and sounds, one accessor per file in the resource
// folder, named like the file.
//
// Each returns the same shared object at every call once its file has opened,
// and null while it is missing: callers then show no picture or play nothing,
// and the game goes on. See ResourceCache for when a file is tried again.
#pragma once

#include "toolkit/Media.h"

#include <memory>

namespace tavrell {

// Sounds.
std::shared_ptr<tk::Sound> coins();
std::shared_ptr<tk::Sound> cashregister();
std::shared_ptr<tk::Sound> dealcard();
std::shared_ptr<tk::Sound> shuffle_cards();
std::shared_ptr<tk::Sound> sBlackJackSound();

// Card faces: suit word and rank, 1 the ace, J, Q and K the court cards.
std::shared_ptr<tk::Picture> Hearts1();
std::shared_ptr<tk::Picture> Hearts2();
std::shared_ptr<tk::Picture> Hearts3();
std::shared_ptr<tk::Picture> Hearts4();
std::shared_ptr<tk::Picture> Hearts5();
std::shared_ptr<tk::Picture> Hearts6();
std::shared_ptr<tk::Picture> Hearts7();
std::shared_ptr<tk::Picture> Hearts8();
std::shared_ptr<tk::Picture> Hearts9();
std::shared_ptr<tk::Picture> Hearts10();
std::shared_ptr<tk::Picture> HeartsJ();
std::shared_ptr<tk::Picture> HeartsQ();
std::shared_ptr<tk::Picture> HeartsK();
std::shared_ptr<tk::Picture> Diamonds1();
std::shared_ptr<tk::Picture> Diamonds2();
std::shared_ptr<tk::Picture> Diamonds3();
std::shared_ptr<tk::Picture> Diamonds4();
std::shared_ptr<tk::Picture> Diamonds5();
std::shared_ptr<tk::Picture> Diamonds6();
std::shared_ptr<tk::Picture> Diamonds7();
std::shared_ptr<tk::Picture> Diamonds8();
std::shared_ptr<tk::Picture> Diamonds9();
std::shared_ptr<tk::Picture> Diamonds10();
std::shared_ptr<tk::Picture> DiamondsJ();
std::shared_ptr<tk::Picture> DiamondsQ();
std::shared_ptr<tk::Picture> DiamondsK();
std::shared_ptr<tk::Picture> Spades1();
std::shared_ptr<tk::Picture> Spades2();
std::shared_ptr<tk::Picture> Spades3();
std::shared_ptr<tk::Picture> Spades4();
std::shared_ptr<tk::Picture> Spades5();
std::shared_ptr<tk::Picture> Spades6();
std::shared_ptr<tk::Picture> Spades7();
std::shared_ptr<tk::Picture> Spades8();
std::shared_ptr<tk::Picture> Spades9();
std::shared_ptr<tk::Picture> Spades10();
std::shared_ptr<tk::Picture> SpadesJ();
std::shared_ptr<tk::Picture> SpadesQ();
std::shared_ptr<tk::Picture> SpadesK();
std::shared_ptr<tk::Picture> Clubs1();
std::shared_ptr<tk::Picture> Clubs2();
std::shared_ptr<tk::Picture> Clubs3();
std::shared_ptr<tk::Picture> Clubs4();
std::shared_ptr<tk::Picture> Clubs5();
std::shared_ptr<tk::Picture> Clubs6();
std::shared_ptr<tk::Picture> Clubs7();
std::shared_ptr<tk::Picture> Clubs8();
std::shared_ptr<tk::Picture> Clubs9();
std::shared_ptr<tk::Picture> Clubs10();
std::shared_ptr<tk::Picture> ClubsJ();
std::shared_ptr<tk::Picture> ClubsQ();
std::shared_ptr<tk::Picture> ClubsK();

// Cards lying sideways.
std::shared_ptr<tk::Picture> ClubsSideways();
std::shared_ptr<tk::Picture> HeartsSideways();

// Button icons, their white drawn transparent.
std::shared_ptr<tk::Picture> hiticon();
std::shared_ptr<tk::Picture> standicon();
std::shared_ptr<tk::Picture> doublebutton();
std::shared_ptr<tk::Picture> spliticon();
std::shared_ptr<tk::Picture> surrendericon();
std::shared_ptr<tk::Picture> newgameicon();
std::shared_ptr<tk::Picture> walkawayicon();
std::shared_ptr<tk::Picture> scoresicon();
std::shared_ptr<tk::Picture> prefsicon();

// The welcome window's icon, masked by CardsIconMask.
std::shared_ptr<tk::Picture> CardsIcon();
std::shared_ptr<tk::Picture> CardsIconMask();

}  // namespace tavrell
