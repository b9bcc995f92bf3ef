// The table window's face: its properties, the shared menu bar and its 78
// controls in creation order, each with its place, text, style, picture,
// help tag and handler.
#include "table/Mainwin.h"

#include "dialogs/MacPADVersionCheckSocket.h"
#include "shell/Menu.h"
#include "shell/Resources.h"
#include "table/Timings.h"

namespace tavrell {

namespace {

using tk::Alignment;
using tk::Color;

// Colours are RGB triples with each part from 0 to 255.
constexpr Color Black{0, 0, 0};
constexpr Color White{255, 255, 255};
constexpr Color Red{255, 0, 0};
constexpr Color Blue{0, 0, 255};
constexpr Color Orange{201, 100, 0};
constexpr Color PanelFill{200, 200, 200};
constexpr Color PanelLightEdge{150, 150, 150};

// Designated initializers leave every unnamed field at its default, so NoLocks sets no lock and
// Bottom sets only the bottom one.
constexpr tk::Locks NoLocks{};
constexpr tk::Locks LeftTop{.left = true, .top = true};
constexpr tk::Locks LeftTopRight{.left = true, .top = true, .right = true};
constexpr tk::Locks LeftBottom{.left = true, .bottom = true};
constexpr tk::Locks LeftRightBottom{.left = true, .right = true, .bottom = true};
// Every panel button takes Bottom (see button), while the bet field, the bank label and the dollar
// sign take LeftBottom.
constexpr tk::Locks Bottom{.bottom = true};

// Holds width and height, not right and bottom: place passes the four values to setBounds in this
// order.
struct Rect {
    int left;
    int top;
    int width;
    int height;
};

tk::TextStyle textStyle(const char* font, bool bold, Color color, Alignment alignment) {
    tk::TextStyle style;
    style.font = font;
    style.bold = bold;
    style.color = color;
    style.alignment = alignment;
    return style;
}

// With no parent given, setParent is not called.
void place(tk::Control& control, const Rect& rect, const tk::Locks& locks, tk::Control* parent = nullptr) {
    control.setBounds(rect.left, rect.top, rect.width, rect.height);
    control.setLocks(locks);
    if (parent) control.setParent(parent);
}

// Creates, places, fills and styles a static text in one call and returns the new control, so
// labels are created in the order of these calls.
tk::StaticText* label(Mainwin& w, const char* name, const Rect& rect, const tk::Locks& locks, const char* text,
                      const tk::TextStyle& style, tk::Control* parent = nullptr) {
    auto& control = w.add<tk::StaticText>(name);
    place(control, rect, locks, parent);
    control.setText(text);
    control.setStyle(style);
    return &control;
}

// Rounded bevel buttons in the bottom panel; none takes the keyboard focus,
// which stays in the bet field.
tk::BevelButton* button(Mainwin& w, const char* name, const Rect& rect, tk::Control* panel,
                        std::shared_ptr<tk::Picture> icon, const char* helpTag, void (Mainwin::*handler)()) {
    // A null icon leaves the button without a picture; Place Bet and Help show captions instead.
    auto& control = w.add<tk::BevelButton>(name);
    control.setIcon(std::move(icon));
    place(control, rect, Bottom, panel);
    control.setBevel(3);
    control.setHelpTag(helpTag);
    // The lambda holds the window by reference and the member pointer by value, so a click calls
    // the handler on the window that made the button.
    control.onAction = [&w, handler] { (w.*handler)(); };
    return &control;
}

// One card canvas of a row, parked off the table. Cards take no mouse clicks:
// no handler is bound, so clicks fall through to whatever lies behind.
tk::Canvas* cardCanvas(Mainwin& w, const char* row, int slot, int top) {
    // The row name and the slot index together name the canvas, so all twelve canvases of a row
    // share one name.
    auto& canvas = w.add<tk::Canvas>(row, slot);
    place(canvas, {geometry::parkedLeft(slot), top, geometry::CardWidth, geometry::CardHeight}, NoLocks);
    return &canvas;
}

tk::Timer* timer(Mainwin& w, const char* name, int period, void (Mainwin::*handler)()) {
    auto& control = w.add<tk::Timer>(name);
    // Only the period is set here. Each timer's mode is left to the code that starts and stops it,
    // such as stopTheRound.
    control.setPeriod(period);
    control.onAction = [&w, handler] { (w.*handler)(); };
    return &control;
}

tk::Canvas* hiddenAce(Mainwin& w, const char* name, int left, std::shared_ptr<tk::Picture> face) {
    auto& canvas = w.add<tk::Canvas>(name);
    canvas.setBackdrop(std::move(face));
    // Each ace sits at top 9 at card size, and the four left edges step by 20 pixels, from 133 to
    // 193.
    place(canvas, {left, 9, geometry::CardWidth, geometry::CardHeight}, NoLocks);
    canvas.setVisible(false);
    return &canvas;
}

}  // namespace

void Mainwin::Layout() {
    // The window uses the shared menu bar from Menu::shared.
    setMenuBar(Menu::shared());
    // With the window 370 wide, the panel's left of -1 and width of 372 overhang by one pixel on
    // each side.
    setWidth(370);
    setHeight(geometry::RestHeight);
    setFrame(Frame::Document);
    setTitle("Tavrell");
    setHasBackColor(false);
    setBackColor({205, 227, 236});
    setCloseButton(true);
    setMinimizeButton(true);
}

void Mainwin::CreateControls() {
    // Both creation halves must run before the reordering below, because it moves controls from
    // each of them.
    _CreateControls0();
    _CreateControls1();
    // The bottom panel lies over the card rows: at the normal height the
    // parked split row sits behind it, and no dealt card may cover the bet
    // field or a button. Everything else keeps its creation order.
    moveToFront(*Rectangle1);
    // The panel already went to the front, so each control moved here lands in front of it in
    // turn. If the order were reversed, the panel would cover the bet field and the buttons.
    for (tk::Control* inPanel : std::initializer_list<tk::Control*>{
             betplaced, bPlaceBet, bHit, bStay, bDouble, bSplit, bSurrender, moneyamount, bNewGame, bWalkAway,
             bShowHighScores, bSettings, bHelp, dollartext}) {
        moveToFront(*inPanel);
    }
    // Names and amounts come from the player and the machine and may be
    // longer than any box: they end in an ellipsis and keep their beginning.
    for (tk::StaticText* outside :
         {computerwintext, playerwintext, computername, playername, moneyamount, tInsuranceAmount}) {
        outside->setOverflow(tk::StaticText::Overflow::Elide);
    }
}

// Controls 1 to 50: the top line, the bottom panel and most of the card rows.
void Mainwin::_CreateControls0() {
    // Of these 50 controls, 19 are the top line, the panel and its contents, and 31 are card
    // canvases: 12 in the split row, 12 in the dealer row and the player's first 7.
    auto& w = *this;
    // Left to right, the top line reads: dealer name from 11 to 141, dealer score from 146 to 176,
    // the "v" of Compwin1, player score from 197 to 227 and player name from 232 to 362.
    computerwintext = label(w, "computerwintext", {11, 7, 130, 22}, LeftTop, "",
                            textStyle("system", true, Red, Alignment::Right));
    Compwin = label(w, "Compwin", {146, 7, 30, 22}, LeftTop, "0", textStyle("system", true, Black, Alignment::Center));
    playerwin = label(w, "playerwin", {197, 7, 30, 22}, LeftTop, " 0",
                      textStyle("system", true, Black, Alignment::Center));
    playerwintext = label(w, "playerwintext", {232, 7, 130, 22}, LeftTop, "Player",
                          textStyle("system", true, Blue, Alignment::Left));

    // The panel overhangs the window left, right and bottom, so only its top
    // edge shows a border.
    Rectangle1 = &add<tk::Rectangle>("Rectangle1");
    place(*Rectangle1, {-1, 234, 372, 70}, LeftRightBottom);
    Rectangle1->setFillColor(PanelFill);
    Rectangle1->setBorderWidth(1);
    Rectangle1->setBorderColors(PanelLightEdge, Black);

    betplaced = &add<tk::TextField>("betplaced");
    // The bet field shares its top of 241 and height of 23 with the first row of buttons.
    place(*betplaced, {19, 241, 69, 23}, LeftBottom, Rectangle1);
    betplaced->setStyle(textStyle("system", false, Black, Alignment::Left));
    betplaced->setBackColor(White);
    betplaced->setBorder(true);
    // The mask allows up to ten digits before the point and two after it.
    betplaced->setMask("9999999999.99");
    betplaced->setLimitText(0);
    betplaced->setReadOnly(false);
    // Keys typed into the bet field go to betplaced_KeyDown, which acts on W, N, B and Return.
    betplaced->onKeyDown = [this](const std::string& key) { return betplaced_KeyDown(key); };

    bPlaceBet = button(w, "bPlaceBet", {92, 241, 79, 23}, Rectangle1, nullptr, "Place A Bet", &Mainwin::bPlaceBet_Action);
    bPlaceBet->setCaption("Place Bet");
    bHit = button(w, "bHit", {174, 241, 35, 23}, Rectangle1, hiticon(), "Hit (Take Another Card)",
                  &Mainwin::bHit_Action);
    bStay = button(w, "bStay", {212, 241, 35, 23}, Rectangle1, standicon(), "Stand (Take No More Cards)",
                   &Mainwin::bStay_Action);
    bDouble = button(w, "bDouble", {249, 241, 35, 23}, Rectangle1, doublebutton(),
                     "Double Your Bet And Take One More Card", &Mainwin::bDouble_Action);
    bSplit = button(w, "bSplit", {288, 241, 35, 23}, Rectangle1, spliticon(),
                    "Split (Make The Current Hand Into Two Hands)", &Mainwin::bSplit_Action);
    bSurrender = button(w, "bSurrender", {327, 241, 35, 23}, Rectangle1, surrendericon(), "Surrender Current Hand",
                        &Mainwin::bSurrender_Action);
    // Only Surrender is disabled when it is created; newgame and readyfornewgame set the state of
    // the other buttons.
    bSurrender->setEnabled(false);

    // This opening text stays until newgame writes bankLabelText(newbanklevel) or readyfornewgame
    // writes "Bank: $0.00".
    moneyamount = label(w, "moneyamount", {19, 271, 149, 23}, LeftBottom, "Bank: $1000.00",
                        textStyle("system", true, Orange, Alignment::Center), Rectangle1);
    bNewGame = button(w, "bNewGame", {174, 271, 35, 23}, Rectangle1, newgameicon(), "New Game",
                      &Mainwin::bNewGame_Action);
    bWalkAway = button(w, "bWalkAway", {211, 271, 35, 23}, Rectangle1, walkawayicon(), "Walk Away",
                       &Mainwin::bWalkAway_Action);
    bShowHighScores = button(w, "bShowHighScores", {249, 271, 35, 23}, Rectangle1, scoresicon(), "Show Highscores",
                             &Mainwin::bShowHighScores_Action);
    bSettings = button(w, "bSettings", {288, 271, 35, 23}, Rectangle1, prefsicon(), "Preferences",
                       &Mainwin::bSettings_Action);
    // Help is the only button with a bold caption and a bevel other than 3.
    bHelp = button(w, "bHelp", {327, 271, 35, 23}, Rectangle1, nullptr, "Help", &Mainwin::bHelp_Action);
    bHelp->setCaption("?");
    bHelp->setBold(true);
    bHelp->setBevel(5);

    // The dollar sign stands just left of the bet field, with the same top and height.
    dollartext = label(w, "dollartext", {10, 241, 10, 23}, LeftBottom, "$",
                       textStyle("system", false, Black, Alignment::Center), Rectangle1);

    // The rows are created in this order: split row, then dealer row, then player row. Slot 0 of
    // each array is not set here.
    for (int slot = 1; slot <= 12; ++slot) {
        playersplitcanvas[slot] = cardCanvas(w, "playersplitcanvas", slot, geometry::SplitRowTop);
    }
    for (int slot = 1; slot <= 12; ++slot) {
        computercanvas[slot] = cardCanvas(w, "computercanvas", slot, geometry::DealerRowTop);
    }
    for (int slot = 1; slot <= 7; ++slot) {
        playercanvas[slot] = cardCanvas(w, "playercanvas", slot, geometry::PlayerRowTop);
    }
}

// Controls 51 to 78: the rest of the player's row, the labels, the timers and
// the update-check socket.
void Mainwin::_CreateControls1() {
    auto& w = *this;
    // The player row is finished in pieces, slots 8 to 10 and then 11 and 12, so that it is
    // interleaved with the other controls in the creation order shown.
    for (int slot = 8; slot <= 10; ++slot) {
        playercanvas[slot] = cardCanvas(w, "playercanvas", slot, geometry::PlayerRowTop);
    }
    computername = label(w, "computername", {10, 32, 165, 20}, NoLocks, "",
                         textStyle("system", false, Red, Alignment::Left));
    // Each tick of this timer runs CardDealingTimer_Action, the dealing chain.
    CardDealingTimer = timer(w, "CardDealingTimer", timing::DealingPeriod, &Mainwin::CardDealingTimer_Action);
    for (int slot = 11; slot <= 12; ++slot) {
        playercanvas[slot] = cardCanvas(w, "playercanvas", slot, geometry::PlayerRowTop);
    }
    stretchtimer = timer(w, "stretchtimer", timing::StretchPeriod, &Mainwin::stretchtimer_Action);
    shrinktimer = timer(w, "shrinktimer", timing::ShrinkPeriod, &Mainwin::shrinktimer_Action);
    flashtotaltimer = timer(w, "flashtotaltimer", timing::FlashPeriod, &Mainwin::flashtotaltimer_Action);

    // The arrow is 10 by 10 at the left edge, faces right, sits at the main hand's arrow row and
    // starts hidden.
    splitarrow = &add<tk::PopupArrow>("splitarrow");
    place(*splitarrow, {0, geometry::ArrowTopMainHand, 10, 10}, NoLocks);
    splitarrow->setFacing(tk::PopupArrow::Facing::Right);
    splitarrow->setVisible(false);

    flashcomptimer = timer(w, "flashcomptimer", timing::FlashPeriod, &Mainwin::flashcomptimer_Action);

    versionsocket = &add<MacPADVersionCheckSocket>("versionsocket");
    // The socket gets no address, port 0 and no startup check; only its Finished callback is
    // wired, to versionsocket_Finished.
    versionsocket->Address.clear();
    versionsocket->Port = 0;
    versionsocket->yield = false;
    versionsocket->pStartupCheck = false;
    versionsocket->Finished = [this](int code) { versionsocket_Finished(code); };

    comptotaltext = label(w, "comptotaltext", {147, 32, 81, 20}, LeftTop, "",
                          textStyle("smallsystem", true, Red, Alignment::Center));
    flashwinnerstimer = timer(w, "flashwinnerstimer", timing::FlashPeriod, &Mainwin::flashwinnerstimer_Action);
    moneyspinningtimer = timer(w, "moneyspinningtimer", timing::MoneySpinningPeriod,
                               &Mainwin::moneyspinningtimer_Action);
    coinstimer = timer(w, "coinstimer", timing::CoinsDelay, &Mainwin::coinstimer_Action);
    CardSlidingTimer = timer(w, "CardSlidingTimer", timing::SlidingPeriod, &Mainwin::CardSlidingTimer_Action);

    // Compwin1, from 172 to 202, overlaps both score boxes (146 to 176 and 197 to 227), so its
    // centred "v" falls at about 187, in the gap between them.
    Compwin1 = label(w, "Compwin1", {172, 7, 30, 22}, LeftTop, "v", textStyle("system", false, Black, Alignment::Center));
    Separator2 = &add<tk::Separator>("Separator2");
    // The separator runs under the top line, across 350 of the window's 370 pixels.
    place(*Separator2, {10, 28, 350, 4}, LeftTopRight);

    // Kept hidden: nothing in the game shows it.
    tDonationwareRemind = label(w, "tDonationwareRemind", {10, 54, 350, 80}, NoLocks,
                                "\n\nClick the '+' button below to begin a new game.",
                                textStyle("smallsystem", true, Blue, Alignment::Center));
    // Multiline lets the text's two leading line breaks push the sentence down inside the 80-pixel
    // box.
    tDonationwareRemind->setMultiline(true);
    tDonationwareRemind->setVisible(false);

    // newgame hides these four aces again when a game starts.
    cSidewaysCanvas1 = hiddenAce(w, "cSidewaysCanvas1", 133, Clubs1());
    cSidewaysCanvas2 = hiddenAce(w, "cSidewaysCanvas2", 153, Diamonds1());
    cSidewaysCanvas3 = hiddenAce(w, "cSidewaysCanvas3", 173, Spades1());
    cSidewaysCanvas4 = hiddenAce(w, "cSidewaysCanvas4", 193, Hearts1());

    playername = label(w, "playername", {10, 138, 165, 20}, NoLocks, "Player",
                       textStyle("system", false, Blue, Alignment::Left));
    // insuranceTaken writes "Insurance: $" plus the typed stake here, right-aligned across from
    // playername.
    tInsuranceAmount = label(w, "tInsuranceAmount", {230, 135, 130, 20}, NoLocks, "",
                             textStyle("system", false, Blue, Alignment::Right));
    // Both total labels use the column from 147 to 228, centred under the scores; comptotaltext
    // also shows "Game Over" from readyfornewgame.
    playertotaltext = label(w, "playertotaltext", {147, 138, 81, 20}, LeftTop, "",
                            textStyle("smallsystem", true, Blue, Alignment::Center));
}

}  // namespace tavrell
