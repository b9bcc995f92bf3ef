// Dealing one card to a hand: draw it, put it into the hand's first empty
// slot, start its slide, bring the totals up to date and decide whether the
// card ends the player's turn on that hand.
#include "shell/Resources.h"
#include "table/HandValues.h"
#include "table/Mainwin.h"
#include "table/RoundSteps.h"

namespace tavrell {

namespace {

constexpr int LastSlot = 12;

// The first empty slot of a hand, or 0 when all twelve hold a card.
int firstEmptySlot(const HandSlots& hand) {
    for (int slot = 1; slot <= LastSlot; ++slot) {
        if (hand[slot] == 0) return slot;
    }
    return 0;
}

enum class Stop { None, Bust, Charlie, TwentyOne, FullHand };

// Whether the card just dealt ends the player's turn on this hand; the first
// reason that applies.
Stop stopReason(const HandSlots& hand, int best, bool charlieOn) {
    if (best > 21) return Stop::Bust;
    if (charlieOn && holdsFiveCards(hand)) return Stop::Charlie;
    if (!charlieOn && best == 21) return Stop::TwentyOne;
    // Twelve slots are all a hand has; a hand still under 21 after twelve
    // cards stands rather than asking for a card with nowhere to go.
    if (hand[LastSlot] != 0) return Stop::FullHand;
    return Stop::None;
}

void playBlackJackSound(const Mainwin& table) {
    if (table.pBlackJackSoundPlay) playAtVolume(sBlackJackSound(), table.pBlackJackSoundVolume);
}

// A two-card 21 of the player is a BlackJack, also in a split hand.
Stop stopAfterCard(const Mainwin& table, const HandSlots& hand, int best) {
    const Stop stop = stopReason(hand, best, table.fivecardcharlieon);
    if (stop == Stop::TwentyOne && hand[3] == 0) playBlackJackSound(table);
    return stop;
}

void showTotals(Mainwin& table) {
    if (table.showtotals) table.mShowTotals();
}

}  // namespace

void Mainwin::mPlayerTakeCard() {
    const int slot = firstEmptySlot(PlayerCard);
    if (slot == 0) return;
    const int card = mGenerateCardNumber();
    PlayerToSlide = "PlayerNormal";
    thecanvastoslide = slot;
    PlayerCard[slot] = card;
    positionplayercard(card);
    CardSlidingTimer->setMode(tk::Timer::Multiple);
    const HandTotals totals = playerTotals(PlayerCard);
    playertotal = totals.hard;
    playerresult = totals.best;
    if (stopAfterCard(*this, PlayerCard, playerresult) != Stop::None) stopMainHand(*this);
    showTotals(*this);
    mEnableandDisableButtons();
}

void Mainwin::mPlayerTakeSplitCard() {
    const int slot = firstEmptySlot(PlayerSplitCard);
    if (slot == 0) return;
    const int card = mGenerateCardNumber();
    PlayerToSlide = "PlayerSplit";
    thecanvastoslide = slot;
    PlayerSplitCard[slot] = card;
    positionplayersplitcard(card);
    CardSlidingTimer->setMode(tk::Timer::Multiple);
    const HandTotals totals = playerTotals(PlayerSplitCard);
    playersplittotal = totals.hard;
    playersplitresult = totals.best;
    if (stopAfterCard(*this, PlayerSplitCard, playersplitresult) != Stop::None) stopSplitHand(*this);
    showTotals(*this);
    mEnableandDisableButtons();
}

// The dealer's hand never stops here: the dealing chain's drawing rule
// decides when the dealer stands.
void Mainwin::mComputerTakeCard() {
    const int slot = firstEmptySlot(ComputerCard);
    if (slot == 0) return;
    const int card = mGenerateCardNumber();
    const int points = getvalue(card);
    PlayerToSlide = "ComputerNormal";
    addDealerCard(points, computertotal, computertotal2);
    thecanvastoslide = slot;
    ComputerCard[slot] = card;
    positioncomputercard(card);
    const bool twentyOne = computertotal == 21 || computertotal2 == 21;
    if (twentyOne && ComputerCard[3] == 0 && !fivecardcharlieon) playBlackJackSound(*this);
    CardSlidingTimer->setMode(tk::Timer::Multiple);
    showTotals(*this);
    mEnableandDisableButtons();
}

}  // namespace tavrell
