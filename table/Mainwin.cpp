// Creating the table window, reaching the one instance, looking up menu items
// by name, and the checks of what must hold between events.
#include "table/Mainwin.h"

#include "table/CardModel.h"
#include "table/Timings.h"
#include "toolkit/Application.h"
#include "toolkit/Numbers.h"

namespace tavrell {

// Builds the window in a fixed order: Layout, then CreateControls, then AddMenuHandlers. Settings
// and names are filled in later, by Event_Open.
Mainwin::Mainwin() {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

Mainwin::~Mainwin() = default;

// A table that is closing is still open while the windows that belong to it
// close, so nothing their Close events do can bring a second table to life.
Mainwin& mainwin() { return tk::openWindow<Mainwin>(); }

namespace {

// Returns null when the window has no menu bar. Otherwise it returns whatever the bar's find gives
// for the name, which is null when no item matches.
tk::MenuItem* itemNamed(const tk::Window& window, const std::string& name) {
    const auto& bar = window.menuBar();
    return bar ? bar->find(name) : nullptr;
}

// Runs after every tick of a long test, so the text is made only for a fault.
std::string checkHand(const char* name, const HandSlots& hand) {
    // Each fault starts with the hand's name, for example "PlayerCard: slot 0 or 13 holds a card".
    const auto fault = [name](const std::string& what) { return std::string(name) + ": " + what; };
    // Slots 0 and 13 lie outside the hand. Cards occupy slots 1 to 12 only, so these two must stay
    // 0.
    if (hand[0] != 0 || hand[13] != 0) return fault("slot 0 or 13 holds a card");
    bool emptySeen = false;
    // Slots fill from slot 1 with no gaps. Once an empty slot (0) is seen, any later card is a
    // fault. For example, slots 1=5, 2=0, 3=9 returns "slot 3 follows an empty slot".
    for (int slot = 1; slot <= 12; ++slot) {
        const int card = hand[static_cast<std::size_t>(slot)];
        // 0 means empty, so any value outside 0 to 52 is reported along with the slot that holds
        // it.
        if (card < 0 || card > 52) return fault("slot " + tk::Str(slot) + " holds " + tk::Str(card));
        if (card == 0) emptySeen = true;
        else if (emptySeen) return fault("slot " + tk::Str(slot) + " follows an empty slot");
    }
    // An empty string means the hand passed, and checkInvariants tests for exactly that.
    return {};
}

}  // namespace

// Each accessor searches the bar again on every call, with nothing cached. A missing bar or name
// gives null, so callers must check before use.
tk::MenuItem* Mainwin::UntitledMenu0() { return itemNamed(*this, "UntitledMenu0"); }
tk::MenuItem* Mainwin::About() { return itemNamed(*this, "About"); }
tk::MenuItem* Mainwin::HelpCheckForUpdates() { return itemNamed(*this, "HelpCheckForUpdates"); }
tk::MenuItem* Mainwin::UntitledMenu1() { return itemNamed(*this, "UntitledMenu1"); }
tk::MenuItem* Mainwin::HelpSubmitAQuestion() { return itemNamed(*this, "HelpSubmitAQuestion"); }
tk::MenuItem* Mainwin::UntitledMenu2() { return itemNamed(*this, "UntitledMenu2"); }
tk::MenuItem* Mainwin::HELPHowToRegister() { return itemNamed(*this, "HELPHowToRegister"); }
tk::MenuItem* Mainwin::HelpHushGroveOnline() { return itemNamed(*this, "HelpHushGroveOnline"); }
tk::MenuItem* Mainwin::UntitledMenu3() { return itemNamed(*this, "UntitledMenu3"); }
tk::MenuItem* Mainwin::HelpTavrellHelp() { return itemNamed(*this, "HelpTavrellHelp"); }
tk::MenuItem* Mainwin::GameShortcutsMenu() { return itemNamed(*this, "GameShortcutsMenu"); }
tk::MenuItem* Mainwin::GameWalkAway() { return itemNamed(*this, "GameWalkAway"); }
tk::MenuItem* Mainwin::UntitledSeparator() { return itemNamed(*this, "UntitledSeparator"); }
tk::MenuItem* Mainwin::GameSurrenderHand() { return itemNamed(*this, "GameSurrenderHand"); }
tk::MenuItem* Mainwin::GameShortcutsSplit() { return itemNamed(*this, "GameShortcutsSplit"); }
tk::MenuItem* Mainwin::GameShortcutsDouble() { return itemNamed(*this, "GameShortcutsDouble"); }
tk::MenuItem* Mainwin::GameShortcutsStand() { return itemNamed(*this, "GameShortcutsStand"); }
tk::MenuItem* Mainwin::GameShortcutsHit() { return itemNamed(*this, "GameShortcutsHit"); }
tk::MenuItem* Mainwin::UntitledMenu4() { return itemNamed(*this, "UntitledMenu4"); }
tk::MenuItem* Mainwin::GameShortcutsPlaceBet() { return itemNamed(*this, "GameShortcutsPlaceBet"); }
tk::MenuItem* Mainwin::UntitledMenu5() { return itemNamed(*this, "UntitledMenu5"); }
tk::MenuItem* Mainwin::EditPreferences() { return itemNamed(*this, "EditPreferences"); }
tk::MenuItem* Mainwin::UntitledMenu6() { return itemNamed(*this, "UntitledMenu6"); }
tk::MenuItem* Mainwin::EditSelectAll() { return itemNamed(*this, "EditSelectAll"); }
tk::MenuItem* Mainwin::UntitledMenu7() { return itemNamed(*this, "UntitledMenu7"); }
tk::MenuItem* Mainwin::EditClear() { return itemNamed(*this, "EditClear"); }
tk::MenuItem* Mainwin::EditPaste() { return itemNamed(*this, "EditPaste"); }
tk::MenuItem* Mainwin::EditCopy() { return itemNamed(*this, "EditCopy"); }
tk::MenuItem* Mainwin::EditCut() { return itemNamed(*this, "EditCut"); }
tk::MenuItem* Mainwin::UntitledMenu8() { return itemNamed(*this, "UntitledMenu8"); }
tk::MenuItem* Mainwin::EditUndo() { return itemNamed(*this, "EditUndo"); }
tk::MenuItem* Mainwin::UntitledMenu9() { return itemNamed(*this, "UntitledMenu9"); }
tk::MenuItem* Mainwin::FileQuit() { return itemNamed(*this, "FileQuit"); }
tk::MenuItem* Mainwin::UntitledMenu10() { return itemNamed(*this, "UntitledMenu10"); }
tk::MenuItem* Mainwin::FileViewHighscores() { return itemNamed(*this, "FileViewHighscores"); }
tk::MenuItem* Mainwin::UntitledMenu11() { return itemNamed(*this, "UntitledMenu11"); }
tk::MenuItem* Mainwin::FileClose() { return itemNamed(*this, "FileClose"); }
tk::MenuItem* Mainwin::UntitledMenu12() { return itemNamed(*this, "UntitledMenu12"); }
tk::MenuItem* Mainwin::FileNewGame() { return itemNamed(*this, "FileNewGame"); }
// The bar has no item of this name; the accessor answers null like any other miss.
tk::MenuItem* Mainwin::UntitledMenu13() { return itemNamed(*this, "UntitledMenu13"); }

// The hands are checked first, in the order dealer, player, split. Only the first fault found is
// returned, so a later fault stays hidden until the earlier one is gone.
std::string Mainwin::checkInvariants() const {
    // The pairs hold pointers to the member arrays, so each hand is read in place.
    for (const auto& [name, hand] : {std::pair{"ComputerCard", &ComputerCard}, std::pair{"PlayerCard", &PlayerCard},
                                     std::pair{"PlayerSplitCard", &PlayerSplitCard}}) {
        if (auto fault = checkHand(name, *hand); !fault.empty()) return fault;
    }
    // Before Open the deck count is still 0; the draw counts that as one deck.
    const int decks = decksInShoe(numberofdecks);
    // The shoe counts are indexed by card, 1 to 52, so elements 0 and 53 must stay 0.
    if (thecard[0] != 0 || thecard[53] != 0) return "thecard: element 0 or 53 is used";
    for (int card = 1; card <= 52; ++card) {
        const int count = thecard[static_cast<std::size_t>(card)];
        // With 2 decks, a count of 3 for card 7 gives "thecard: card 7 dealt 3 times from 2
        // decks". A negative count fails as well.
        if (count < 0 || count > decks) {
            return "thecard: card " + tk::Str(card) + " dealt " + tk::Str(count) + " times from " + tk::Str(decks) +
                   " decks";
        }
    }
    if (pTargetMoney < 0.0) return "pTargetMoney is negative: " + tk::Str(pTargetMoney);
    // The comparison is exact, so any bank holding a fraction of a cent fails, even one that
    // displays correctly.
    if (tk::RoundToCents(pTargetMoney) != pTargetMoney) return "pTargetMoney is not in whole cents: " + tk::Str(pTargetMoney);
    // Each flash counter may range from 0 to timing::FlashRearms, and both ends are allowed.
    if (flashnumber < 0 || flashnumber > timing::FlashRearms) return "flashnumber out of range: " + tk::Str(flashnumber);
    if (flashwinnersnumber < 0 || flashwinnersnumber > timing::FlashRearms) {
        return "flashwinnersnumber out of range: " + tk::Str(flashwinnersnumber);
    }
    // Every check has passed, and callers read an empty result as no fault.
    return {};
}

}  // namespace tavrell
