// The help window's layout and its text.
#include "dialogs/Helpwin.h"

#include "shell/Resources.h"
#include "toolkit/Application.h"
#include "toolkit/WindowBuilding.h"

namespace tavrell {

namespace {

// The headings are kept apart from their bodies so that the plain text and the bold runs are built
// from the same strings, and both must join them with the same separators.
constexpr const char* howToPlayHeading = "How To Play";
constexpr const char* glossaryHeading = "Glossary";

// Paragraphs are separated by a blank line, written as two newline characters, and the text area
// wraps each paragraph itself.
constexpr const char* howToPlay =
    "At the start of each game you have $1000 (this can be altered) and are able to bet up to this amount. "
    "The bank shows how much money you have. Type your bet into the bet field and press Place Bet to deal a "
    "round. New Game asks for your name and starts again with the starting bank; Walk Away ends the game "
    "and shows the high scores.\n"
    "\n"
    "The aim is to end the round with a hand closer to 21 than the dealer's, without going over 21. Number "
    "cards count their face value, jacks, queens and kings count 10, and an ace counts 1 or 11, whichever "
    "suits the hand better. Several of the rules below are settings, which you can change in the "
    "preferences.";

constexpr const char* glossary =
    "Blackjack - An ace and a card worth 10 as the first two cards of a hand. It beats every other hand "
    "except a five card charlie. With the Blackjack bonus switched on (a setting) it pays 2:1, 3:2 or 6:5, as "
    "you choose; otherwise it pays even money.\n"
    "\n"
    "Bust/Burst - A hand worth more than 21. A bust hand loses. When both hands bust the round is a push, "
    "unless the setting that lets the dealer win when both bust is on.\n"
    "\n"
    "Double - Doubling your bet after your first two cards, in return for exactly one more card. Your bank "
    "must cover twice the bet.\n"
    "\n"
    "Five Card Charlie - A setting: a hand of five cards that is not bust beats every other hand, Blackjack "
    "included; two of them are a push. While it is on, insurance is not offered.\n"
    "\n"
    "Hard Hand - A hand with no ace, or one in which every ace has to count 1. The dealer draws until its "
    "hard total reaches 17, or the total set in the preferences.\n"
    "\n"
    "Hit - Taking another card. You may hit until you stand, reach 21 or go bust.\n"
    "\n"
    "Insurance - When the dealer's first card is an ace, you may insure your bet against a dealer Blackjack "
    "for up to half of the bet. The insurance is taken out of the bet and pays 2:1 if the dealer has "
    "Blackjack; otherwise it is lost. Untick \"Offer Insurance When Available\" if you never want to be "
    "asked.\n"
    "\n"
    "Soft Hand - A hand in which an ace counts 11 without going over 21, such as an ace and a six (soft 17). "
    "The dealer stands on a soft total of 18, or the total set in the preferences.\n"
    "\n"
    "Split - Making two hands of a pair, two cards of the same rank, and playing them one after the other. "
    "Each hand is played for the bet, so your bank must cover twice the bet.\n"
    "\n"
    "Stand/Stay/Stick - Taking no more cards. Once you stand, the dealer plays.\n"
    "\n"
    "Shoe - The cards are dealt from a shoe of 1, 2, 4, 6 or 8 decks (a setting). Once more of it has been "
    "dealt than the share set in the preferences, the shoe is refilled with freshly shuffled cards at the end "
    "of the round.\n"
    "\n"
    "Surrender - Giving up a hand of two cards before you take another; you lose half of your bet. It is not "
    "possible after a split or against a dealer Blackjack.";

// Joins heading, newline, body, a blank line, the second heading, a newline and the glossary.
// EditField1_Open builds the same characters as runs, so only the bold marks differ between the
// two.
std::string helpText() {
    return std::string(howToPlayHeading) + "\n" + howToPlay + "\n\n" + glossaryHeading + "\n" + glossary;
}

}  // namespace

// Layout sets the form before the controls are placed on it, and the menu handler is added last.
Helpwin::Helpwin() {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

// Left unplaced, so the platform centres it.
void Helpwin::Layout() {
    tk::setForm(*this, {.title = "Tavrell Help", .frame = Frame::Document, .width = 580, .height = 520});
}

void Helpwin::CreateControls() { _CreateControls0(); }

void Helpwin::_CreateControls0() {
    // Centred under the text: 256 + 69 / 2 is about 290, half of the 580-wide window. As the
    // default button, Return closes the window.
    PushButton1 =
        &tk::addPushButton(*this, "PushButton1", {256, 480, 69, 20}, "Close", [this] { PushButton1_Action(); });
    PushButton1->setDefault(true);

    // Four card pictures run down the left margin at steps of 76 pixels (10, 86, 162, 238): each
    // is 66 high, which leaves 10 pixels between them.
    Canvas1 = &tk::addCanvas(*this, "Canvas1", {10, 10, 44, 66}, Hearts1());
    Canvas3 = &tk::addCanvas(*this, "Canvas3", {10, 86, 44, 66}, Clubs1());

    // Fills the window to the right of the cards: 64 + 506 = 570 leaves a 10-pixel edge, and 10 +
    // 458 = 468 ends 12 pixels above the Close button at 480.
    EditField1 = &tk::addAt<tk::TextArea>(*this, "EditField1", {64, 10, 506, 458});
    // Plain text at creation; the bold headings come only when the field's Open handler replaces
    // it with runs.
    EditField1->setText(helpText());
    EditField1->setReadOnly(true);
    EditField1->setScrollBar(true);
    EditField1->setStyle(tk::styles::Small);
    // Runs when the field opens, after every control has been created.
    EditField1->onOpen = [this] { EditField1_Open(); };

    Canvas4 = &tk::addCanvas(*this, "Canvas4", {10, 162, 44, 66}, Hearts1());
    Canvas5 = &tk::addCanvas(*this, "Canvas5", {10, 238, 44, 66}, Spades1());
}

void Helpwin::PushButton1_Action() { Close(); }

// The two headings, and nothing else, in bold.
void Helpwin::EditField1_Open() {
    // Replaces the whole text, so a change to the strings or their separators here must match
    // helpText.
    EditField1->setRuns({
        {howToPlayHeading, true},
        {std::string("\n") + howToPlay + "\n\n", false},
        {glossaryHeading, true},
        {std::string("\n") + glossary, false},
    });
}

void Helpwin::AddMenuHandlers() {
    // The menu's "fileclose" command closes this window just as the Close button does.
    addMenuHandler("fileclose", [this] { return _fileclose_Action(); });
}

bool Helpwin::_fileclose_Action() {
    Close();
    return false;
}

Helpwin& helpwin() { return tk::openWindow<Helpwin>(); }

}  // namespace tavrell
