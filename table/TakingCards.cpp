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

// The player's two hands take a card the same way; they differ only in their
// slots, their row of canvases, their totals and where the turn goes when a
// card stops them.
struct PlayerHand {
    HandSlots Mainwin::*cards;
    const char* row;
    void (Mainwin::*showCard)(int);
    int Mainwin::*hardTotal;
    int Mainwin::*bestTotal;
    void (*stop)(Mainwin&);
};

constexpr PlayerHand MainHand{&Mainwin::PlayerCard,  "PlayerNormal", &Mainwin::positionplayercard,
                              &Mainwin::playertotal, &Mainwin::playerresult, stopMainHand};
constexpr PlayerHand SplitHand{&Mainwin::PlayerSplitCard,  "PlayerSplit", &Mainwin::positionplayersplitcard,
                               &Mainwin::playersplittotal, &Mainwin::playersplitresult, stopSplitHand};

void takePlayerCard(Mainwin& table, const PlayerHand& hand) {
    HandSlots& cards = table.*hand.cards;
    const int slot = firstEmptySlot(cards);
    if (slot == 0) return;
    const int card = table.mGenerateCardNumber();
    table.PlayerToSlide = hand.row;
    table.thecanvastoslide = slot;
    cards[static_cast<std::size_t>(slot)] = card;
    (table.*hand.showCard)(card);
    table.CardSlidingTimer->setMode(tk::Timer::Multiple);
    const HandTotals totals = playerTotals(cards);
    table.*hand.hardTotal = totals.hard;
    table.*hand.bestTotal = totals.best;
    if (stopAfterCard(table, cards, totals.best) != Stop::None) hand.stop(table);
    showTotals(table);
    table.mEnableandDisableButtons();
}

}  // namespace

void Mainwin::mPlayerTakeCard() { takePlayerCard(*this, MainHand); }

void Mainwin::mPlayerTakeSplitCard() { takePlayerCard(*this, SplitHand); }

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
