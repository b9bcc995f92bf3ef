// The table window's face: its properties, its 78 controls in creation order
// with their places, the idle timers, the bottom panel that follows the
// bottom edge and stacks over the card rows, and the menu-item accessors.
#include "shell/Menu.h"
#include "table/Timings.h"
#include "tests/table/TableFixture.h"

#include <algorithm>
#include <vector>

namespace tavrell::test {
namespace {

using LayoutTest = TableFixture;

// Builds the order as 19 single controls, split and dealer canvases 1 to 12, player canvases 1 to
// 10, computername and CardDealingTimer, player canvases 11 and 12, and 21 more: 19 + 24 + 10 + 2
// + 2 + 21 = 78. Timers and versionsocket count as controls too.
std::vector<std::string> expectedCreationOrder() {
    std::vector<std::string> names = {"computerwintext", "Compwin",   "playerwin",  "playerwintext", "Rectangle1",
                                      "betplaced",       "bPlaceBet", "bHit",       "bStay",         "bDouble",
                                      "bSplit",          "bSurrender", "moneyamount", "bNewGame",    "bWalkAway",
                                      "bShowHighScores", "bSettings", "bHelp",      "dollartext"};
    for (const char* row : {"playersplitcanvas", "computercanvas"}) {
        for (int slot = 1; slot <= 12; ++slot) names.push_back(std::string(row) + " " + std::to_string(slot));
    }
    for (int slot = 1; slot <= 10; ++slot) names.push_back("playercanvas " + std::to_string(slot));
    names.push_back("computername");
    names.push_back("CardDealingTimer");
    names.push_back("playercanvas 11");
    names.push_back("playercanvas 12");
    for (const char* name : {"stretchtimer", "shrinktimer", "flashtotaltimer", "splitarrow", "flashcomptimer",
                             "versionsocket", "comptotaltext", "flashwinnerstimer", "moneyspinningtimer", "coinstimer",
                             "CardSlidingTimer", "Compwin1", "Separator2", "tDonationwareRemind", "cSidewaysCanvas1",
                             "cSidewaysCanvas2", "cSidewaysCanvas3", "cSidewaysCanvas4", "playername",
                             "tInsuranceAmount", "playertotaltext"}) {
        names.push_back(name);
    }
    return names;
}

// A control array member has an index of 0 or more and gets it appended, as in "playercanvas 11";
// a single control has a negative index and keeps its bare name.
std::string nameOf(const tk::Control& control) {
    return control.index() < 0 ? control.name() : control.name() + " " + std::to_string(control.index());
}

// The window's size, title, frame and close button, and the menu bar it shares with the
// application.
TEST_F(LayoutTest, TheWindowIs370By302WithTheSharedMenuBar) {
    auto& w = table();
    EXPECT_EQ("Tavrell", w.title());
    EXPECT_EQ(370, w.width());
    EXPECT_EQ(302, w.height());
    EXPECT_EQ(Menu::shared(), w.menuBar());
    EXPECT_EQ(tk::Window::Frame::Document, w.frame());
    EXPECT_FALSE(w.hasBackColor());
    EXPECT_TRUE(w.closeButton());
}

TEST_F(LayoutTest, All78ControlsInCreationOrder) {
    std::vector<std::string> created;
    for (const auto& control : table().controls()) created.push_back(nameOf(*control));
    // The count is checked apart from the list, so a missing or extra control shows plainly before
    // the long comparison.
    EXPECT_EQ(78u, created.size());
    EXPECT_EQ(expectedCreationOrder(), created);
}

// Index -1 marks a control outside any array. The canvases stand at negative lefts, out of view,
// and Rectangle1 runs from -1 with a width of 372, one pixel past each side of the 370-wide
// window.
TEST_F(LayoutTest, ControlsStandWhereTheTableSays) {
    struct Row {
        const char* name;
        int index;
        int left, top, width, height;
    };
    const Row rows[] = {
        {"computerwintext", -1, 11, 7, 130, 22},   {"Compwin", -1, 146, 7, 30, 22},
        {"playerwin", -1, 197, 7, 30, 22},         {"playerwintext", -1, 232, 7, 130, 22},
        {"Rectangle1", -1, -1, 234, 372, 70},      {"betplaced", -1, 19, 241, 69, 23},
        {"bPlaceBet", -1, 92, 241, 79, 23},        {"bHit", -1, 174, 241, 35, 23},
        {"bStay", -1, 212, 241, 35, 23},           {"bDouble", -1, 249, 241, 35, 23},
        {"bSplit", -1, 288, 241, 35, 23},          {"bSurrender", -1, 327, 241, 35, 23},
        {"moneyamount", -1, 19, 271, 149, 23},     {"bNewGame", -1, 174, 271, 35, 23},
        {"bWalkAway", -1, 211, 271, 35, 23},       {"bShowHighScores", -1, 249, 271, 35, 23},
        {"bSettings", -1, 288, 271, 35, 23},       {"bHelp", -1, 327, 271, 35, 23},
        {"dollartext", -1, 10, 241, 10, 23},       {"playersplitcanvas", 1, -320, 228, 44, 66},
        {"computercanvas", 12, -56, 58, 44, 66},   {"playercanvas", 11, -80, 161, 44, 66},
        {"computername", -1, 10, 32, 165, 20},     {"splitarrow", -1, 0, 189, 10, 10},
        {"comptotaltext", -1, 147, 32, 81, 20},    {"Compwin1", -1, 172, 7, 30, 22},
        {"Separator2", -1, 10, 28, 350, 4},        {"tDonationwareRemind", -1, 10, 54, 350, 80},
        {"cSidewaysCanvas1", -1, 133, 9, 44, 66},  {"cSidewaysCanvas4", -1, 193, 9, 44, 66},
        {"playername", -1, 10, 138, 165, 20},      {"tInsuranceAmount", -1, 230, 135, 130, 20},
        {"playertotaltext", -1, 147, 138, 81, 20},
    };
    auto& w = table();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.name << " " << row.index);
        const tk::Control* control = w.control(row.name, row.index);
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(row.left, control->left());
        EXPECT_EQ(row.top, control->top());
        EXPECT_EQ(row.width, control->width());
        EXPECT_EQ(row.height, control->height());
    }
}

TEST_F(LayoutTest, LabelsPanelAndLocksAsDrawn) {
    struct LabelRow {
        tk::StaticText* Mainwin::*label;
        const char* font;
        bool bold;
        tk::Color color;
        tk::Alignment alignment;
    };
    constexpr tk::Color Red{255, 0, 0}, Blue{0, 0, 255}, Black{0, 0, 0}, Orange{201, 100, 0};
    const LabelRow labels[] = {
        {&Mainwin::computerwintext, "system", true, Red, tk::Alignment::Right},
        {&Mainwin::Compwin, "system", true, Black, tk::Alignment::Center},
        {&Mainwin::playerwintext, "system", true, Blue, tk::Alignment::Left},
        {&Mainwin::moneyamount, "system", true, Orange, tk::Alignment::Center},
        {&Mainwin::computername, "system", false, Red, tk::Alignment::Left},
        {&Mainwin::comptotaltext, "smallsystem", true, Red, tk::Alignment::Center},
        {&Mainwin::Compwin1, "system", false, Black, tk::Alignment::Center},
        {&Mainwin::tDonationwareRemind, "smallsystem", true, Blue, tk::Alignment::Center},
        {&Mainwin::playername, "system", false, Blue, tk::Alignment::Left},
        {&Mainwin::tInsuranceAmount, "system", false, Blue, tk::Alignment::Right},
        {&Mainwin::playertotaltext, "smallsystem", true, Blue, tk::Alignment::Center},
    };
    auto& w = table();
    for (const auto& row : labels) {
        const tk::StaticText& label = *(w.*row.label);
        SCOPED_TRACE(label.name());
        EXPECT_EQ(row.font, label.style().font);
        EXPECT_EQ(row.bold, label.style().bold);
        EXPECT_EQ(row.color, label.style().color);
        EXPECT_EQ(row.alignment, label.style().alignment);
        // Only tDonationwareRemind wraps its text over several lines.
        EXPECT_EQ(&label == w.tDonationwareRemind, label.multiline());
    }

    EXPECT_EQ((tk::Color{200, 200, 200}), w.Rectangle1->fillColor());
    EXPECT_EQ((tk::Color{150, 150, 150}), w.Rectangle1->topLeftBorder());
    EXPECT_EQ(Black, w.Rectangle1->bottomRightBorder());
    EXPECT_EQ((tk::Color{255, 255, 255}), w.betplaced->backColor());

    struct LockRow {
        tk::Control* control;
        bool left, top, right, bottom;
    };
    // Rectangle1, locked left, right and bottom, follows the bottom edge and stretches with the
    // width; a control locked to the bottom only, like bHit, moves with the bottom; the canvas and
    // computername lock to no edge.
    const LockRow locks[] = {
        {w.computerwintext, true, true, false, false}, {w.Rectangle1, true, false, true, true},
        {w.betplaced, true, false, false, true},       {w.bHit, false, false, false, true},
        {w.moneyamount, true, false, false, true},     {w.dollartext, true, false, false, true},
        {w.playercanvas[1], false, false, false, false}, {w.computername, false, false, false, false},
        {w.Separator2, true, true, true, false},       {w.playertotaltext, true, true, false, false},
    };
    for (const auto& row : locks) {
        SCOPED_TRACE(row.control->name());
        EXPECT_EQ(row.left, row.control->locks().left);
        EXPECT_EQ(row.top, row.control->locks().top);
        EXPECT_EQ(row.right, row.control->locks().right);
        EXPECT_EQ(row.bottom, row.control->locks().bottom);
    }
}

// All 36 canvases sit at geometry::parkedLeft(slot), their right edge at least 12 pixels left of
// the window, with no picture and no mouse handler.
TEST_F(LayoutTest, EveryCardCanvasIsParkedOutOfSightAndTakesNoClicks) {
    auto& w = table();
    for (auto* row : {&w.computercanvas, &w.playercanvas, &w.playersplitcanvas}) {
        for (int slot = 1; slot <= 12; ++slot) {
            const tk::Canvas& card = *(*row)[slot];
            SCOPED_TRACE(nameOf(card));
            EXPECT_EQ(slot, card.index());
            EXPECT_EQ(geometry::parkedLeft(slot), card.left());
            EXPECT_LE(card.left() + card.width(), -12);
            EXPECT_EQ(nullptr, card.backdrop());
            EXPECT_FALSE(card.onMouseDown || card.onMouseEnter || card.onMouseExit);
        }
    }
}

TEST_F(LayoutTest, TheBottomPanelFollowsTheBottomEdgeAndLiesOverTheCards) {
    auto& w = table();
    const std::vector<tk::Control*> inPanel = {w.betplaced,  w.bPlaceBet, w.bHit,       w.bStay,    w.bDouble,
                                               w.bSplit,     w.bSurrender, w.moneyamount, w.bNewGame, w.bWalkAway,
                                               w.bShowHighScores, w.bSettings, w.bHelp,  w.dollartext};
    for (auto* control : inPanel) EXPECT_EQ(w.Rectangle1, control->parent()) << control->name();

    const auto& stacking = w.stacking();
    ASSERT_EQ(78u, stacking.size());
    // The last 15 controls of the stacking order are Rectangle1 followed by its 14 controls in the
    // order listed, which puts the panel over any card canvas behind it.
    std::vector<tk::Control*> front(stacking.end() - 15, stacking.end());
    std::vector<tk::Control*> expectedFront = {w.Rectangle1};
    expectedFront.insert(expectedFront.end(), inPanel.begin(), inPanel.end());
    EXPECT_EQ(expectedFront, front);

    // Making the window 70 pixels taller moves the bottom-locked controls down by 70: the panel
    // from 234 to 304, the bet field from 241 to 311 and the second button row from 271 to 341,
    // while the top-locked labels and the card rows keep their tops.
    w.setHeight(372);
    EXPECT_EQ(304, w.Rectangle1->top());
    EXPECT_EQ(311, w.betplaced->top());
    EXPECT_EQ(341, w.moneyamount->top());
    EXPECT_EQ(341, w.bHelp->top());
    EXPECT_EQ(372, w.Rectangle1->width());
    EXPECT_EQ(7, w.playerwin->top());
    EXPECT_EQ(58, w.computercanvas[1]->top());
    EXPECT_EQ(228, w.playersplitcanvas[1]->top());
    // Back at 302, the panel returns to 234, so the move is not cumulative.
    w.setHeight(302);
    EXPECT_EQ(234, w.Rectangle1->top());
}

// Each of the nine timers has its period set but is off and not armed on the test clock.
TEST_F(LayoutTest, NineTimersWaitWithTheirPeriods) {
    auto& w = table();
    const std::pair<tk::Timer*, int> timers[] = {
        {w.CardDealingTimer, 50}, {w.stretchtimer, 1},        {w.shrinktimer, 1},
        {w.flashtotaltimer, 70},  {w.flashcomptimer, 70},     {w.flashwinnerstimer, 70},
        {w.moneyspinningtimer, 5}, {w.coinstimer, 200},       {w.CardSlidingTimer, 20},
    };
    for (const auto& [timer, period] : timers) {
        SCOPED_TRACE(timer->name());
        EXPECT_EQ(period, timer->period());
        EXPECT_EQ(tk::Timer::Off, timer->mode());
        EXPECT_FALSE(clock.armed(*timer));
    }
}

TEST_F(LayoutTest, TextsPicturesAndHelpTagsAtCreation) {
    auto& w = table();
    EXPECT_EQ("Bank: $1000.00", w.moneyamount->text());
    EXPECT_EQ("0", w.Compwin->text());
    // playerwin starts as " 0" with a leading space, where Compwin starts as "0".
    EXPECT_EQ(" 0", w.playerwin->text());
    EXPECT_EQ("v", w.Compwin1->text());
    EXPECT_EQ("$", w.dollartext->text());
    EXPECT_EQ("9999999999.99", w.betplaced->mask());
    EXPECT_FALSE(w.bSurrender->enabled());
    EXPECT_EQ("Surrender Current Hand", w.bSurrender->helpTag());
    EXPECT_EQ("Place Bet", w.bPlaceBet->caption());
    EXPECT_EQ("?", w.bHelp->caption());
    EXPECT_TRUE(w.bHelp->bold());
    EXPECT_EQ(5, w.bHelp->bevel());
    EXPECT_FALSE(w.splitarrow->visible());
    EXPECT_FALSE(w.tDonationwareRemind->visible());

    // Nine buttons load their icons from these files; Place Bet and Help show captions only, with
    // no icon.
    const std::pair<tk::BevelButton*, const char*> icons[] = {
        {w.bHit, "hiticon.gif"},         {w.bStay, "standicon.gif"},         {w.bDouble, "doublebutton.gif"},
        {w.bSplit, "spliticon.gif"},     {w.bSurrender, "surrendericon.jpg"}, {w.bNewGame, "newgameicon.gif"},
        {w.bWalkAway, "walkawayicon.gif"}, {w.bShowHighScores, "scoresicon.gif"}, {w.bSettings, "prefsicon.gif"},
    };
    for (const auto& [button, file] : icons) {
        SCOPED_TRACE(button->name());
        ASSERT_NE(nullptr, button->icon());
        EXPECT_EQ(file, button->icon()->file().filename());
    }
    EXPECT_EQ(nullptr, w.bPlaceBet->icon());
    EXPECT_EQ(nullptr, w.bHelp->icon());

    const std::pair<tk::Canvas*, const char*> aces[] = {{w.cSidewaysCanvas1, "Clubs1.gif"},
                                                        {w.cSidewaysCanvas2, "Diamonds1.gif"},
                                                        {w.cSidewaysCanvas3, "Spades1.gif"},
                                                        {w.cSidewaysCanvas4, "Hearts1.gif"}};
    for (const auto& [canvas, file] : aces) {
        SCOPED_TRACE(canvas->name());
        EXPECT_FALSE(canvas->visible());
        ASSERT_NE(nullptr, canvas->backdrop());
        EXPECT_EQ(file, canvas->backdrop()->file().filename());
    }
}

// With no resources at all, buttons and canvases lose their pictures, but all 78 controls are
// still created.
TEST_F(LayoutTest, MissingPicturesLeaveButtonsWithoutIcons) {
    platform.resources.clear();
    auto& w = table();
    EXPECT_EQ(nullptr, w.bHit->icon());
    EXPECT_EQ(nullptr, w.cSidewaysCanvas1->backdrop());
    EXPECT_EQ(78u, w.controls().size());
}

TEST_F(LayoutTest, MenuItemAccessorsFindTheirItemsByName) {
    using Accessor = tk::MenuItem* (Mainwin::*)();
    const std::pair<Accessor, const char*> rows[] = {
        {&Mainwin::UntitledMenu0, "UntitledMenu0"},       {&Mainwin::About, "About"},
        {&Mainwin::HelpCheckForUpdates, "HelpCheckForUpdates"}, {&Mainwin::UntitledMenu1, "UntitledMenu1"},
        {&Mainwin::HelpSubmitAQuestion, "HelpSubmitAQuestion"}, {&Mainwin::UntitledMenu2, "UntitledMenu2"},
        {&Mainwin::HELPHowToRegister, "HELPHowToRegister"}, {&Mainwin::HelpHushGroveOnline, "HelpHushGroveOnline"},
        {&Mainwin::UntitledMenu3, "UntitledMenu3"},       {&Mainwin::HelpTavrellHelp, "HelpTavrellHelp"},
        {&Mainwin::GameShortcutsMenu, "GameShortcutsMenu"}, {&Mainwin::GameWalkAway, "GameWalkAway"},
        {&Mainwin::UntitledSeparator, "UntitledSeparator"}, {&Mainwin::GameSurrenderHand, "GameSurrenderHand"},
        {&Mainwin::GameShortcutsSplit, "GameShortcutsSplit"}, {&Mainwin::GameShortcutsDouble, "GameShortcutsDouble"},
        {&Mainwin::GameShortcutsStand, "GameShortcutsStand"}, {&Mainwin::GameShortcutsHit, "GameShortcutsHit"},
        {&Mainwin::UntitledMenu4, "UntitledMenu4"},       {&Mainwin::GameShortcutsPlaceBet, "GameShortcutsPlaceBet"},
        {&Mainwin::UntitledMenu5, "UntitledMenu5"},       {&Mainwin::EditPreferences, "EditPreferences"},
        {&Mainwin::UntitledMenu6, "UntitledMenu6"},       {&Mainwin::EditSelectAll, "EditSelectAll"},
        {&Mainwin::UntitledMenu7, "UntitledMenu7"},       {&Mainwin::EditClear, "EditClear"},
        {&Mainwin::EditPaste, "EditPaste"},               {&Mainwin::EditCopy, "EditCopy"},
        {&Mainwin::EditCut, "EditCut"},                   {&Mainwin::UntitledMenu8, "UntitledMenu8"},
        {&Mainwin::EditUndo, "EditUndo"},                 {&Mainwin::UntitledMenu9, "UntitledMenu9"},
        {&Mainwin::FileQuit, "FileQuit"},                 {&Mainwin::UntitledMenu10, "UntitledMenu10"},
        {&Mainwin::FileViewHighscores, "FileViewHighscores"}, {&Mainwin::UntitledMenu11, "UntitledMenu11"},
        {&Mainwin::FileClose, "FileClose"},               {&Mainwin::UntitledMenu12, "UntitledMenu12"},
        {&Mainwin::FileNewGame, "FileNewGame"},
    };
    auto& w = table();
    for (const auto& [accessor, name] : rows) {
        SCOPED_TRACE(name);
        const tk::MenuItem* item = (w.*accessor)();
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(name, item->name());
    }
    // No item goes by UntitledMenu13, so its accessor returns null.
    EXPECT_EQ(nullptr, w.UntitledMenu13());
    EXPECT_EQ(tk::MenuItem::Role::Quit, w.FileQuit()->role());
}

// Open imports older files into the window that is opening, and mainwin()
// finds that window, not a second one.
TEST_F(LayoutTest, OneTableWindowAlsoFromWithinItsOwnOpen) {
    auto& w = table();
    // mainwin() returns this same window, and the application has only one Mainwin open.
    EXPECT_EQ(&w, &mainwin());
    const auto windows = application.windows();
    EXPECT_EQ(1, std::count_if(windows.begin(), windows.end(),
                               [](tk::Window* window) { return dynamic_cast<Mainwin*>(window) != nullptr; }));
    EXPECT_EQ("", w.checkInvariants());
}

}  // namespace
}  // namespace tavrell::test
