// The accessors of the game's pictures and sounds: which file each opens and
// what is done to the picture once it has opened.
#include "shell/Resources.h"

#include "shell/app.h"

namespace tavrell {

namespace {

// Every accessor below reaches the cache through App(), which throws std::logic_error when the
// running application is not the game's app, so these accessors work only while the game's app is
// the running application.
ResourceCache& cache() { return App().resources(); }

// A plain load: the cache gets the file name alone, with no adjustment to run on the picture.
std::shared_ptr<tk::Picture> picture(const std::string& file) { return cache().picture(file); }

// Button icons are drawn on white; the white lets the button show through.
std::shared_ptr<tk::Picture> buttonIcon(const std::string& file) {
    // The adjustment goes to the cache together with the file name. As with CardsIcon below, it is
    // applied when the file first opens, so later callers get the icon already transparent.
    return cache().picture(file, [](tk::Picture& icon) { icon.setWhiteTransparent(true); });
}

// Sounds are asked for by SoundFile enumerator, not by file name; the cache maps each enumerator
// to its file.
std::shared_ptr<tk::Sound> sound(SoundFile which) { return cache().sound(which); }

}  // namespace

// Each sound accessor passes the enumerator of the same name. Start-up's shutDown() calls
// releaseSounds() on this cache before the application goes, so the sounds are let go first.
std::shared_ptr<tk::Sound> coins() { return sound(SoundFile::coins); }
std::shared_ptr<tk::Sound> cashregister() { return sound(SoundFile::cashregister); }
std::shared_ptr<tk::Sound> dealcard() { return sound(SoundFile::dealcard); }
std::shared_ptr<tk::Sound> shuffle_cards() { return sound(SoundFile::shuffle_cards); }
std::shared_ptr<tk::Sound> sBlackJackSound() { return sound(SoundFile::sBlackJackSound); }

// The face files are named by suit word and rank, exactly as cardFaceName builds them, plus .gif.
// Cards.cpp lists these accessors in this order, so card n shows element n - 1: card 1 is Hearts1
// and card 13 is HeartsK. Renaming or reordering them means changing that table to match.
std::shared_ptr<tk::Picture> Hearts1() { return picture("Hearts1.gif"); }
std::shared_ptr<tk::Picture> Hearts2() { return picture("Hearts2.gif"); }
std::shared_ptr<tk::Picture> Hearts3() { return picture("Hearts3.gif"); }
std::shared_ptr<tk::Picture> Hearts4() { return picture("Hearts4.gif"); }
std::shared_ptr<tk::Picture> Hearts5() { return picture("Hearts5.gif"); }
std::shared_ptr<tk::Picture> Hearts6() { return picture("Hearts6.gif"); }
std::shared_ptr<tk::Picture> Hearts7() { return picture("Hearts7.gif"); }
std::shared_ptr<tk::Picture> Hearts8() { return picture("Hearts8.gif"); }
std::shared_ptr<tk::Picture> Hearts9() { return picture("Hearts9.gif"); }
std::shared_ptr<tk::Picture> Hearts10() { return picture("Hearts10.gif"); }
std::shared_ptr<tk::Picture> HeartsJ() { return picture("HeartsJ.gif"); }
std::shared_ptr<tk::Picture> HeartsQ() { return picture("HeartsQ.gif"); }
std::shared_ptr<tk::Picture> HeartsK() { return picture("HeartsK.gif"); }

// Cards 14 to 26: for card 24, (24 - 1) / 13 = 1 picks Diamonds, and rank 11 picks DiamondsJ.
std::shared_ptr<tk::Picture> Diamonds1() { return picture("Diamonds1.gif"); }
std::shared_ptr<tk::Picture> Diamonds2() { return picture("Diamonds2.gif"); }
std::shared_ptr<tk::Picture> Diamonds3() { return picture("Diamonds3.gif"); }
std::shared_ptr<tk::Picture> Diamonds4() { return picture("Diamonds4.gif"); }
std::shared_ptr<tk::Picture> Diamonds5() { return picture("Diamonds5.gif"); }
std::shared_ptr<tk::Picture> Diamonds6() { return picture("Diamonds6.gif"); }
std::shared_ptr<tk::Picture> Diamonds7() { return picture("Diamonds7.gif"); }
std::shared_ptr<tk::Picture> Diamonds8() { return picture("Diamonds8.gif"); }
std::shared_ptr<tk::Picture> Diamonds9() { return picture("Diamonds9.gif"); }
std::shared_ptr<tk::Picture> Diamonds10() { return picture("Diamonds10.gif"); }
std::shared_ptr<tk::Picture> DiamondsJ() { return picture("DiamondsJ.gif"); }
std::shared_ptr<tk::Picture> DiamondsQ() { return picture("DiamondsQ.gif"); }
std::shared_ptr<tk::Picture> DiamondsK() { return picture("DiamondsK.gif"); }

// Cards 27 to 39; card 27, the first spade, has rank (27 - 1) % 13 + 1 = 1.
std::shared_ptr<tk::Picture> Spades1() { return picture("Spades1.gif"); }
std::shared_ptr<tk::Picture> Spades2() { return picture("Spades2.gif"); }
std::shared_ptr<tk::Picture> Spades3() { return picture("Spades3.gif"); }
std::shared_ptr<tk::Picture> Spades4() { return picture("Spades4.gif"); }
std::shared_ptr<tk::Picture> Spades5() { return picture("Spades5.gif"); }
std::shared_ptr<tk::Picture> Spades6() { return picture("Spades6.gif"); }
std::shared_ptr<tk::Picture> Spades7() { return picture("Spades7.gif"); }
std::shared_ptr<tk::Picture> Spades8() { return picture("Spades8.gif"); }
std::shared_ptr<tk::Picture> Spades9() { return picture("Spades9.gif"); }
std::shared_ptr<tk::Picture> Spades10() { return picture("Spades10.gif"); }
std::shared_ptr<tk::Picture> SpadesJ() { return picture("SpadesJ.gif"); }
std::shared_ptr<tk::Picture> SpadesQ() { return picture("SpadesQ.gif"); }
std::shared_ptr<tk::Picture> SpadesK() { return picture("SpadesK.gif"); }

// Cards 40 to 52, the last row of the CardFaces table; card 52 is ClubsK.
std::shared_ptr<tk::Picture> Clubs1() { return picture("Clubs1.gif"); }
std::shared_ptr<tk::Picture> Clubs2() { return picture("Clubs2.gif"); }
std::shared_ptr<tk::Picture> Clubs3() { return picture("Clubs3.gif"); }
std::shared_ptr<tk::Picture> Clubs4() { return picture("Clubs4.gif"); }
std::shared_ptr<tk::Picture> Clubs5() { return picture("Clubs5.gif"); }
std::shared_ptr<tk::Picture> Clubs6() { return picture("Clubs6.gif"); }
std::shared_ptr<tk::Picture> Clubs7() { return picture("Clubs7.gif"); }
std::shared_ptr<tk::Picture> Clubs8() { return picture("Clubs8.gif"); }
std::shared_ptr<tk::Picture> Clubs9() { return picture("Clubs9.gif"); }
std::shared_ptr<tk::Picture> Clubs10() { return picture("Clubs10.gif"); }
std::shared_ptr<tk::Picture> ClubsJ() { return picture("ClubsJ.gif"); }
std::shared_ptr<tk::Picture> ClubsQ() { return picture("ClubsQ.gif"); }
std::shared_ptr<tk::Picture> ClubsK() { return picture("ClubsK.gif"); }

// Not among the 52 faces in the CardFaces table; opened with no adjustment.
std::shared_ptr<tk::Picture> ClubsSideways() { return picture("ClubsSideways.gif"); }
std::shared_ptr<tk::Picture> HeartsSideways() { return picture("HeartsSideways.gif"); }

std::shared_ptr<tk::Picture> hiticon() { return buttonIcon("hiticon.gif"); }
std::shared_ptr<tk::Picture> standicon() { return buttonIcon("standicon.gif"); }
std::shared_ptr<tk::Picture> doublebutton() { return buttonIcon("doublebutton.gif"); }
std::shared_ptr<tk::Picture> spliticon() { return buttonIcon("spliticon.gif"); }
// The one button icon read from a .jpg; it gets the same white-transparent adjustment as the
// others.
std::shared_ptr<tk::Picture> surrendericon() { return buttonIcon("surrendericon.jpg"); }
std::shared_ptr<tk::Picture> newgameicon() { return buttonIcon("newgameicon.gif"); }
std::shared_ptr<tk::Picture> walkawayicon() { return buttonIcon("walkawayicon.gif"); }
std::shared_ptr<tk::Picture> scoresicon() { return buttonIcon("scoresicon.gif"); }
std::shared_ptr<tk::Picture> prefsicon() { return buttonIcon("prefsicon.gif"); }

// The mask is taken once, when the icon first opens; a mask file that is
// missing then leaves the icon without a mask for the rest of the run.
std::shared_ptr<tk::Picture> CardsIcon() {
    // CardsIconMask() runs inside the adjustment, so the mask is opened, or found missing, at that
    // moment. The mask is the cache's shared picture, the same object that a direct call to
    // CardsIconMask returns.
    return cache().picture("CardsIcon.jpg", [](tk::Picture& icon) { icon.setMask(CardsIconMask()); });
}

// A plain load: the mask gets no white transparency. Nothing here ties it to CardsIcon except that
// accessor's adjustment.
std::shared_ptr<tk::Picture> CardsIconMask() { return picture("CardsIconMask.jpg"); }

}  // namespace tavrell
