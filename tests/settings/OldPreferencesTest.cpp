// Taking over the older Mac version's settings, high scores and saved game:
// what each numbered text becomes, files that are missing or damaged, and
// the road from the first start to the first settings file.
#include "dialogs/Startwin.h"
#include "tests/support/Files.h"
#include "tests/support/ResourceForkWriter.h"
#include "tests/table/TableFixture.h"
#include "toolkit/Numbers.h"
#include "toolkit/Utf8.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

// The names the import looks for in the preferences folder. Each is written as a plain file with a
// "._" companion beside it that holds the resources.
constexpr const char* OldSettings = "Tavrell Preferences";
constexpr const char* OldSavedGame = "Tavrell Saved Game";

// appleDouble wraps the fork's bytes in the companion's format; writeWithCompanion places that
// beside a plain file of the given name.
void writeOld(const fs::path& folder, const char* name, const ResourceForkWriter& fork) {
    writeWithCompanion(folder, name, appleDouble(fork.bytes()));
}

// Every flag of the older settings file, and what it reads as when its text
// is neither "True" nor "False".
struct FlagCase {
    // The resource id whose text gives this flag.
    int id;
    // A member pointer, so that one loop can read or compare every flag on a table.
    bool Mainwin::*field;
    // A missing text gives this value too, which is what EachFlagReadsItsOwnId relies on.
    bool whenNeitherWord;
    const char* name;
};

// Fifteen flags on consecutive ids; fullSettings and the expected flags in the first test follow
// this order.
const FlagCase flagCases[] = {
    {1003, &Mainwin::doubletavrell, true, "doubletavrell"},
    {1004, &Mainwin::fivecardcharlieon, false, "fivecardcharlieon"},
    {1005, &Mainwin::computerstop, true, "computerstop"},
    {1006, &Mainwin::showtotals, true, "showtotals"},
    {1007, &Mainwin::autoversioncheck, false, "autoversioncheck"},
    {1008, &Mainwin::cashregisterenabled, true, "cashregisterenabled"},
    {1009, &Mainwin::shuffleenabled, true, "shuffleenabled"},
    {1010, &Mainwin::coinsenabled, true, "coinsenabled"},
    {1011, &Mainwin::PlayUsingKeys, true, "PlayUsingKeys"},
    {1012, &Mainwin::dealtwocomputercards, false, "dealtwocomputercards"},
    {1013, &Mainwin::dealnewcardssound, true, "dealnewcardssound"},
    {1014, &Mainwin::pOfferInsurance, true, "pOfferInsurance"},
    {1015, &Mainwin::pHideShuffleWindow, false, "pHideShuffleWindow"},
    {1016, &Mainwin::pDealerWinsIfBust, false, "pDealerWinsIfBust"},
    {1017, &Mainwin::pBlackJackSoundPlay, true, "pBlackJackSoundPlay"},
};

// Everything the import may touch, one line each, so that a test can show
// that a file changed nothing at all.
std::string describe(const Mainwin& w) {
    // One key=value line per field, so two results compare as plain text and any change shows as a
    // line that differs.
    std::string out;
    const auto line = [&](const std::string& key, const std::string& value) { out += key + "=" + value + "\n"; };
    const auto flag = [](bool on) { return std::string(on ? "on" : "off"); };
    line("computerplayto", tk::Str(w.computerplayto));
    line("computerplaytosoft", tk::Str(w.computerplaytosoft));
    line("computername", w.computername->text());
    line("computerwintext", w.computerwintext->text());
    for (const auto& f : flagCases) line(f.name, flag(w.*f.field));
    // The position line adds " placed" only when the window reports that it has been placed.
    line("position", tk::Str(w.left()) + "," + tk::Str(w.top()) + (w.placed() ? " placed" : ""));
    line("newbanklevel", tk::Str(w.newbanklevel));
    line("pWinningsAmount", tk::Str(w.pWinningsAmount));
    line("numberofdecks", tk::Str(w.numberofdecks));
    line("pNewCardPercentage", tk::Str(w.pNewCardPercentage));
    line("volumes", tk::Str(w.pCashRegisterVolume) + tk::Str(w.pDealCardVolume) + tk::Str(w.pCoinsVolume) +
                        tk::Str(w.pShuffleCardsVolume) + tk::Str(w.pBlackJackSoundVolume));
    line("pHighScoreColumnWidths", w.pHighScoreColumnWidths);
    const auto colour = w.backColor();
    line("colour", flag(w.hasBackColor()) + " " + tk::Str(colour.red) + "," + tk::Str(colour.green) + "," +
                       tk::Str(colour.blue));
    for (std::size_t r = 0; r < 5; ++r) {
        line("row" + tk::Str(static_cast<int>(r)), tk::Str(w.moneyreached[r]) + "|" + w.playerreached[r] + "|" +
                                                       w.playerstarted[r] + "|" + w.playerdate[r] + "|" +
                                                       w.pNumberOfRoundsWon[r] + "|" + w.pNumberOfRoundsLost[r]);
    }
    line("preferencesread", flag(w.preferencesread));
    line("savedgameloaded", flag(w.savedgameloaded));
    line("walkedaway", flag(w.walkedaway));
    line("moneyamount", w.moneyamount->text());
    line("pTargetMoney", tk::Str(w.pTargetMoney));
    line("counters", w.Compwin->text() + "|" + w.playerwin->text());
    line("playername", w.playername->text() + "|" + w.playerwintext->text());
    line("currentmoneyreached", tk::Str(w.currentmoneyreached));
    line("moneystartedon", tk::Str(w.moneystartedon));
    return out;
}

// An older settings file using every id, with texts a real one could hold:
// flags in any letter case, names with a tab, a line end or a character
// beyond Latin-1, texts with control characters.
ResourceForkWriter fullSettings() {
    ResourceForkWriter fork;
    // Ids 1000 and 1001 hold the dealer's hard and soft totals and 1002 the dealer's name, as the
    // first test's checks show.
    fork.addText(1000, "16").addText(1001, "19").addText(1002, "Dealer\tJo\xC3\xABl\xE2\x82\xAC");
    // In flagCases order: only the words True and False, in any letter case, decide a flag, and
    // texts like "yes", "" and "nope" leave it at whenNeitherWord.
    const char* flagTexts[] = {"FALSE", "true", "false", "yes",  "TRUE",  "False", "",     "fAlSe",
                               "FALSE", "True", "false", "False", "nope", "tRUE", "False"};
    for (std::size_t i = 0; i < std::size(flagCases); ++i) fork.addText(flagCases[i].id, flagTexts[i]);
    // 3001 and 3002 give the window's left and top, 3003 the starting bank, 3004 to 3006 the bonus
    // choice, the deck count and the refill share, and 3007 to 3011 the five volumes.
    fork.addText(3001, "120").addText(3002, "80").addText(3003, "2500.75").addText(3004, "1");
    fork.addText(3005, "6").addText(3006, "75");
    fork.addText(3007, "1").addText(3008, "2").addText(3009, "3").addText(3010, "4").addText(3011, "9.7");
    // The tab inside the widths arrives as a space.
    fork.addText(3012, "90,\t86,86");
    // Id 1 is the file's version. 3013 turns the table colour on and 3014 to 3016 give its red,
    // green and blue.
    fork.addText(1, "250").addText(3013, "True").addText(3014, "10").addText(3015, "20").addText(3016, "30");
    const char* names[] = {"Ann", "Bo\nb", "Zo\xC3\xAB", "\xE2\x99\xA0 Ace", "Eve"};
    // Ids 4500, 5500, 6500, 7500, 8500 and 9500 plus r give row r's bank, name, start, date, won
    // and lost. Row 3 has no start, and row 1's date and row 4's lost count end in control
    // characters that must come through as spaces.
    for (int r = 0; r < 5; ++r) {
        fork.addText(4500 + r, tk::Str(5000.5 - 1000 * r));
        fork.addText(5500 + r, names[r]);
        fork.addText(6500 + r, r == 3 ? "" : "1000");
        fork.addText(7500 + r, "2026-01-0" + tk::Str(r + 1) + (r == 1 ? "\r" : ""));
        fork.addText(8500 + r, tk::Str(10 + r));
        fork.addText(9500 + r, tk::Str(20 + r) + (r == 4 ? "\x1B" : ""));
    }
    return fork;
}

ResourceForkWriter fullSavedGame() {
    // 100 is the bank, 101 and 102 the counters shown in Compwin and playerwin, 104 the player's
    // name, 105 the bank reached and 106 the amount started on; 103 is read by nothing the test
    // checks.
    return ResourceForkWriter()
        .addText(100, "1234.567")
        .addText(101, "3\r")
        .addText(102, "4")
        .addText(103, "ignored")
        .addText(104, "Mar\xC3\xAD" "a\x01")
        .addText(105, "2000")
        .addText(106, "800");
}

using OldPreferencesTest = TableFixture;

TEST_F(OldPreferencesTest, AFirstStartWithOnlyTheOlderFilesTakesEverythingOver) {
    writeOld(platform.preferences, OldSettings, fullSettings());
    writeOld(platform.preferences, OldSavedGame, fullSavedGame());
    // table() opens the table window; with no settings file of this version present, opening it
    // takes the older files over.
    auto& w = table();

    EXPECT_TRUE(w.preferencesread);
    EXPECT_EQ(16, w.computerplayto);
    EXPECT_EQ(19, w.computerplaytosoft);
    // Both dealer labels get the same name, with each character that is out of place in a label
    // turned into one space.
    EXPECT_EQ("Dealer Jo\xC3\xABl ", w.computername->text());
    EXPECT_EQ("Dealer Jo\xC3\xABl ", w.computerwintext->text());

    const bool flags[] = {false, true, false, true, true, false, true, false,
                          false, true, false, false, false, true, false};
    for (std::size_t i = 0; i < std::size(flagCases); ++i) {
        EXPECT_EQ(flags[i], w.*flagCases[i].field) << flagCases[i].name;
    }

    EXPECT_EQ(120, w.left());
    EXPECT_EQ(80, w.top());
    // 2500.75 is already whole cents, so it is kept as it is.
    EXPECT_EQ(2500.75, w.newbanklevel);
    EXPECT_EQ(1, w.pWinningsAmount);
    EXPECT_EQ(6, w.numberofdecks);
    EXPECT_EQ(75, w.pNewCardPercentage);
    EXPECT_EQ(1, w.pCashRegisterVolume);
    EXPECT_EQ(2, w.pDealCardVolume);
    EXPECT_EQ(3, w.pCoinsVolume);
    EXPECT_EQ(4, w.pShuffleCardsVolume);
    EXPECT_EQ(5, w.pBlackJackSoundVolume);   // 9 is no volume
    EXPECT_EQ("90, 86,86", w.pHighScoreColumnWidths);
    EXPECT_TRUE(w.hasBackColor());
    EXPECT_EQ((tk::Color{10, 20, 30}), w.backColor());

    // Row r of the file is row r of the table, unsorted and unrepaired.
    const char* names[] = {"Ann", "Bo b", "Zo\xC3\xAB", "  Ace", "Eve"};
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(5000.5 - 1000.0 * static_cast<double>(r), w.moneyreached[r]);
        EXPECT_EQ(names[r], w.playerreached[r]);
        EXPECT_EQ(r == 3 ? "" : "1000", w.playerstarted[r]);
        EXPECT_EQ("2026-01-0" + tk::Str(static_cast<int>(r) + 1) + (r == 1 ? " " : ""), w.playerdate[r]);
        EXPECT_EQ(tk::Str(10 + static_cast<int>(r)), w.pNumberOfRoundsWon[r]);
        EXPECT_EQ(tk::Str(20 + static_cast<int>(r)) + (r == 4 ? " " : ""), w.pNumberOfRoundsLost[r]);
    }

    // The saved game goes on.
    EXPECT_EQ("Bank: $1234.57", w.moneyamount->text());
    // 1234.567 is rounded to whole cents, 1234.57, for both the label and pTargetMoney.
    EXPECT_EQ(1234.57, w.pTargetMoney);
    EXPECT_EQ("3 ", w.Compwin->text());
    EXPECT_EQ("4", w.playerwin->text());
    EXPECT_EQ("Mar\xC3\xAD" "a ", w.playername->text());
    EXPECT_EQ("Mar\xC3\xAD" "a ", w.playerwintext->text());
    EXPECT_EQ(2000, w.currentmoneyreached);
    EXPECT_EQ(800, w.moneystartedon);
    EXPECT_TRUE(w.savedgameloaded);
    // A restored game is one the player has not walked away from, so its betting controls are
    // enabled.
    EXPECT_FALSE(w.walkedaway);
    EXPECT_TRUE(w.bWalkAway->enabled());
    EXPECT_TRUE(w.bPlaceBet->enabled());
    EXPECT_TRUE(w.betplaced->enabled());

    // An import counts as the first start of this version.
    EXPECT_NE(nullptr, application.findOpen<Startwin>());
    EXPECT_FALSE(w.pDoNotShowReminder);
    // An empty text from checkInvariants means it found no rule of the table's state broken.
    EXPECT_EQ("", w.checkInvariants());
}

// Each flag reads its own id: turning one of them away from the value it
// takes for a missing text turns that flag, and no other.
TEST_F(OldPreferencesTest, EachFlagReadsItsOwnId) {
    auto& w = table();
    for (const auto& flipped : flagCases) {
        SCOPED_TRACE(flipped.name);
        // Each round writes a file with only the flipped id, so every other flag takes its
        // missing-text value, and a flag read from the wrong id would show.
        writeOld(platform.preferences, OldSettings,
                 ResourceForkWriter().addText(flipped.id, flipped.whenNeitherWord ? "fALSE" : "tRUE"));
        // Called again on the same open table, the reader must set each flag anew, since the flag
        // flipped in the previous round has to return to its missing-text value.
        w.mReadOldPreferences();
        for (const auto& f : flagCases) {
            EXPECT_EQ(&f == &flipped ? !f.whenNeitherWord : f.whenNeitherWord, w.*f.field) << f.name;
        }
    }
}

TEST_F(OldPreferencesTest, FlagsAreTheWholeWordInAnyLetterCase) {
    struct Row {
        std::string text;
        bool onUnlessFalse;   // the flags that only "False" turns off
        bool offUnlessTrue;   // the flags and the table colour that only "True" turns on
    } const rows[] = {
        {"True", true, true},    {"true", true, true},     {"TRUE", true, true},      {"tRuE", true, true},
        {"False", false, false}, {"false", false, false},  {"FALSE", false, false},   {"", true, false},
        {"yes", true, false},    {"1", true, false},       {" True", true, false},    {"True\n", true, false},
        {"Tru", true, false},    {"Falsey", true, false},  {"\x04True", true, false},
    };
    auto& w = table();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        ResourceForkWriter fork;
        for (const auto& f : flagCases) fork.addText(f.id, row.text);
        // Version 250 lets 3013 decide the table colour, which, like the flags that are off by
        // default, only "True" turns on.
        fork.addText(1, "250").addText(3013, row.text);
        writeOld(platform.preferences, OldSettings, fork);
        w.mReadOldPreferences();
        for (const auto& f : flagCases) {
            EXPECT_EQ(f.whenNeitherWord ? row.onUnlessFalse : row.offUnlessTrue, w.*f.field) << f.name;
        }
        EXPECT_EQ(row.offUnlessTrue, w.hasBackColor());
    }
}

// One text in an otherwise empty file, on a table opened afresh each time.
TEST(OldPreferencesRuns, NumbersAndTextsConvertAsTheirRowsSay) {
    struct Row {
        const char* name;
        int id;
        std::string text;
        std::function<void(const Mainwin&)> check;
    } const rows[] = {
        {"an empty dealer total is 0, which no dealer plays by", 1000, "",
         [](auto& w) { EXPECT_EQ(17, w.computerplayto); }},
        {"a fraction is cut off", 1001, "18.9", [](auto& w) { EXPECT_EQ(18, w.computerplaytosoft); }},
        {"the number a text begins with", 1001, "18 cards", [](auto& w) { EXPECT_EQ(18, w.computerplaytosoft); }},
        {"an empty position is 0, 0", 3001, "",
         [](auto& w) {
             EXPECT_EQ(0, w.left());
             EXPECT_EQ(0, w.top());
         }},
        {"a huge position keeps to the Integer's limit", 3001, "99999999999",
         [](auto& w) { EXPECT_EQ(std::numeric_limits<int>::max(), w.left()); }},
        {"a huge negative one too", 3002, "-99999999999",
         [](auto& w) { EXPECT_EQ(std::numeric_limits<int>::min(), w.top()); }},
        {"starting bank with cents", 3003, "2500.75", [](auto& w) { EXPECT_EQ(2500.75, w.newbanklevel); }},
        {"starting bank of 0", 3003, "0", [](auto& w) { EXPECT_EQ(1000, w.newbanklevel); }},
        {"empty starting bank", 3003, "", [](auto& w) { EXPECT_EQ(1000, w.newbanklevel); }},
        {"starting bank in whole cents", 3003, "10.125", [](auto& w) { EXPECT_EQ(10.13, w.newbanklevel); }},
        {"starting bank below a cent", 3003, "0.004", [](auto& w) { EXPECT_EQ(1000, w.newbanklevel); }},
        {"bonus choice 6:5", 3004, "2", [](auto& w) { EXPECT_EQ(2, w.pWinningsAmount); }},
        {"six decks", 3005, "6", [](auto& w) { EXPECT_EQ(6, w.numberofdecks); }},
        {"no decks keeps two", 3005, "0", [](auto& w) { EXPECT_EQ(2, w.numberofdecks); }},
        {"minus one deck keeps two", 3005, "-1", [](auto& w) { EXPECT_EQ(2, w.numberofdecks); }},
        {"half a deck keeps two", 3005, "0.5", [](auto& w) { EXPECT_EQ(2, w.numberofdecks); }},
        {"empty refill share keeps 50", 3006, "", [](auto& w) { EXPECT_EQ(50, w.pNewCardPercentage); }},
        {"volume 0 keeps 5", 3009, "0", [](auto& w) { EXPECT_EQ(5, w.pCoinsVolume); }},
        {"column widths lose their control characters", 3012, "90,\x7F,\x01\xEF\xBF\xBF",
         [](auto& w) { EXPECT_EQ("90,\x7F,  ", w.pHighScoreColumnWidths); }},
        {"an empty dealer name lets the host name the dealer", 1002, "",
         [](auto& w) {
             // With no dealer name the host name is used, which the test platform gives as
             // testhost.
             EXPECT_EQ("testhost", w.computername->text());
             EXPECT_EQ("testhost", w.computerwintext->text());
         }},
        {"a Mac Roman name shows spaces", 1002, "Ren\x8E", [](auto& w) { EXPECT_EQ("Ren ", w.computername->text()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh TableRun for each row, so nothing carries over from one row to the next.
        TableRun run;
        // With no screens to judge it by, the position stays as converted.
        run.platform.screens.clear();
        writeOld(run.platform.preferences, OldSettings, ResourceForkWriter().addText(row.id, row.text));
        const auto& w = run.table();
        EXPECT_TRUE(w.preferencesread);
        row.check(w);
    }
}

// The old version stored what it was given; what the game cannot play by is
// brought into range as if it had come from the settings file.
TEST(OldPreferencesRuns, RulesAndVolumesTheGameCannotUseAreBroughtIntoRange) {
    struct Row {
        const char* name;
        ResourceForkWriter fork;
        int Mainwin::*field;
        int expected;
    } const rows[] = {
        {"dealer stands on 0", ResourceForkWriter().addText(1000, "0"), &Mainwin::computerplayto, 17},
        {"dealer stands on 30", ResourceForkWriter().addText(1000, "30"), &Mainwin::computerplayto, 17},
        {"soft total of 30", ResourceForkWriter().addText(1001, "30"), &Mainwin::computerplaytosoft, 18},
        {"soft total below the hard one", ResourceForkWriter().addText(1000, "19").addText(1001, "16"),
         &Mainwin::computerplaytosoft, 19},
        {"three decks", ResourceForkWriter().addText(3005, "3"), &Mainwin::numberofdecks, 2},
        {"refill at 99 per cent", ResourceForkWriter().addText(3006, "99"), &Mainwin::pNewCardPercentage, 50},
        {"volume 9", ResourceForkWriter().addText(3008, "9"), &Mainwin::pDealCardVolume, 5},
        {"bonus choice 7", ResourceForkWriter().addText(3004, "7"), &Mainwin::pWinningsAmount, 0},
        {"eight decks are fine", ResourceForkWriter().addText(3005, "8"), &Mainwin::numberofdecks, 8},
        {"dealer on 15 is fine", ResourceForkWriter().addText(1000, "15").addText(1001, "15"),
         &Mainwin::computerplaytosoft, 15},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TableRun run;
        writeOld(run.platform.preferences, OldSettings, row.fork);
        // The member pointer picks the one field that each row checks.
        EXPECT_EQ(row.expected, run.table().*row.field);
    }
}

TEST(OldPreferencesRuns, TheTableColourNeedsFileVersion250) {
    constexpr tk::Color green{100, 200, 100};
    struct Row {
        const char* version;
        const char* on;
        const char* red;
        bool shown;
        tk::Color colour;
    } const rows[] = {
        {"249", "True", "10", false, green},       {"249.99", "True", "10", false, green},
        {"", "True", "10", false, green},          {"250", "True", "10", true, {10, 20, 30}},
        {"250", "False", "10", false, {10, 20, 30}}, {"250", "", "10", false, {10, 20, 30}},
        {"254", "true", "10", true, {10, 20, 30}}, {"250", "TRUE", "300", true, {255, 20, 30}},
        {"250", "True", "-5", true, {0, 20, 30}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " " + row.on + " " + row.red);
        TableRun run;
        writeOld(run.platform.preferences, OldSettings,
                 ResourceForkWriter()
                     .addText(1, row.version)
                     .addText(3013, row.on)
                     .addText(3014, row.red)
                     .addText(3015, "20")
                     .addText(3016, "30"));
        const auto& w = run.table();
        EXPECT_EQ(row.shown, w.hasBackColor());
        EXPECT_EQ(row.colour, w.backColor());
    }
}

TEST(OldPreferencesRuns, OnlyABankAboveZeroRestoresTheSavedGame) {
    struct Row {
        const char* bank;
        const char* started;
        const char* player;
        bool restored;
        const char* label;
        double target;
        double startedOn;
    } const rows[] = {
        {"1500", "0", "Ann", true, "Bank: $1500.00", 1500, 1000},
        {"1500", "", "Ann", true, "Bank: $1500.00", 1500, 1000},
        {"1234.567", "800", "Ann", true, "Bank: $1234.57", 1234.57, 800},
        {"0", "800", "", false, "Bank: $0.00", 0, 800},
        {"", "800", "Ann", false, "Bank: $0.00", 0, 800},
        {"0.004", "800", "Ann", false, "Bank: $0.00", 0, 800},
        {"lots", "800", "Ann", false, "Bank: $0.00", 0, 800},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bank);
        TableRun run;
        writeOld(run.platform.preferences, OldSavedGame,
                 ResourceForkWriter()
                     .addText(100, row.bank)
                     .addText(101, "3")
                     .addText(102, "4")
                     .addText(104, row.player)
                     .addText(105, "2000")
                     .addText(106, row.started));
        const auto& w = run.table();
        EXPECT_EQ(row.restored, w.savedgameloaded);
        EXPECT_EQ(!row.restored, w.walkedaway);
        EXPECT_EQ(row.restored, w.bWalkAway->enabled());
        EXPECT_EQ(row.restored, w.bPlaceBet->enabled());
        // A refused game still leaves on the table what the file held.
        EXPECT_EQ(row.label, w.moneyamount->text());
        EXPECT_EQ(row.target, w.pTargetMoney);
        EXPECT_EQ("3", w.Compwin->text());
        EXPECT_EQ("4", w.playerwin->text());
        EXPECT_EQ(row.player, w.playername->text());
        EXPECT_EQ(row.player, w.playerwintext->text());
        EXPECT_EQ(2000, w.currentmoneyreached);
        EXPECT_EQ(row.startedOn, w.moneystartedon);
        EXPECT_EQ("", w.checkInvariants());
    }
}

// A file whose resources cannot be opened counts as no file: nothing on the
// table differs from a first start without any older file.
TEST(OldPreferencesRuns, FilesWhoseResourcesCannotBeOpenedChangeNothing) {
    // What a first start with no older file leaves on the table, in describe's form.
    const auto baseline = [] {
        TableRun run;
        return describe(run.table());
    }();
    const auto settingsFork = fullSettings().bytes();
    const auto savedGameFork = fullSavedGame().bytes();
    struct Row {
        const char* name;
        std::function<std::string(const std::string& fork)> companion;   // empty: no companion
        bool withPlainFile;
    } const rows[] = {
        {"neither file", [](auto&) { return std::string(); }, false},
        {"companion without the file", [](auto& fork) { return appleDouble(fork); }, false},
        {"no companion beside the file", [](auto&) { return std::string(); }, true},
        {"companion is garbage", [](auto&) { return std::string("\x00\x05\x16\x07garbage", 11); }, true},
        {"companion is the bare fork", [](auto& fork) { return fork; }, true},
        {"fork cut short", [](auto& fork) { return appleDouble(fork.substr(0, fork.size() - 3)); }, true},
        {"map placed past the end",
         [](auto& fork) {
             auto damaged = fork;
             writeU32(damaged, 4, 0xFFFFFF00);
             return appleDouble(damaged);
         },
         true},
        {"reference list past the map",
         [](auto& fork) {
             auto damaged = fork;
             // The type list is found through offsets read back from the written fork, so the
             // damage lands on the intended field whatever layout the writer chose.
             const auto typeList = readU32(fork, 4) + readU16(fork, readU32(fork, 4) + 24);
             writeU16(damaged, typeList + 2 + 6, 0xFFF0);
             return appleDouble(damaged);
         },
         true},
        {"companion's fork entry runs past its end",
         [](auto& fork) {
             auto file = appleDouble(fork);
             // Overwrites a length in the companion's own entry table, so that its fork entry
             // claims more bytes than the file holds.
             writeU32(file, 26 + 12 + 8, 0x7FFFFFFF);
             return file;
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TableRun run;
        const auto& folder = run.platform.preferences;
        for (const auto& [name, fork] :
             {std::pair{OldSettings, settingsFork}, std::pair{OldSavedGame, savedGameFork}}) {
            // An empty companion means none: the companion file that writeWithCompanion wrote is
            // removed, and so is the plain file for rows without one.
            const auto companion = row.companion(fork);
            writeWithCompanion(folder, name, companion);
            if (companion.empty()) fs::remove(folder / ("._" + std::string(name)));
            if (!row.withPlainFile) fs::remove(folder / name);
        }
        // The same describe text shows that not one field moved from the baseline.
        EXPECT_EQ(baseline, describe(run.table()));
    }
}

// A resource whose data lies outside the fork reads as the empty text; the
// rest of the file is still taken over.
TEST(OldPreferencesRuns, AResourceOutsideTheForkReadsEmpty) {
    for (const bool pastData : {true, false}) {
        SCOPED_TRACE(pastData ? "offset past the data" : "length past the data");
        TableRun run;
        // The dealer's name is the first resource, so its reference and its
        // data come first.
        auto fork = ResourceForkWriter().addText(1002, "Rosa").addText(1000, "16").bytes();
        // The data start, the type list and the first reference are all read back from the header
        // this fork was written with.
        const auto dataStart = readU32(fork, 0);
        const auto typeList = readU32(fork, 4) + readU16(fork, readU32(fork, 4) + 24);
        const auto firstReference = typeList + readU16(fork, typeList + 2 + 6);
        if (pastData) {
            // Either the first reference's data offset is pushed past the data, or the first
            // stored data length is made huge.
            writeU24(fork, firstReference + 5, 0xFFFFFF);
        } else {
            writeU32(fork, dataStart, 0xFFFFFFF0);
        }
        writeWithCompanion(run.platform.preferences, OldSettings, appleDouble(fork));
        const auto& w = run.table();
        EXPECT_TRUE(w.preferencesread);
        // The second resource still reads 16, and the name, reading empty, falls back to the host
        // name.
        EXPECT_EQ(16, w.computerplayto);
        EXPECT_EQ("testhost", w.computername->text());
    }
}

// True only for valid UTF-8 with no character below 32 and neither 0xFFFE nor 0xFFFF.
bool cleanForALabel(const std::string& text) {
    if (!tk::isValidUtf8(text)) return false;
    for (const char32_t c : tk::decodeUtf8(text)) {
        if (c < 32 || c == 0xFFFE || c == 0xFFFF) return false;
    }
    return true;
}

// Random damage to both files: whatever opens, no text that reaches a label
// or the settings file carries a control character or invalid UTF-8, and the
// table colour stays a colour.
TEST_F(OldPreferencesTest, DamagedFilesNeverPutControlCharactersOnTheTable) {
    auto& w = table();
    const auto settings = appleDouble(fullSettings().bytes());
    const auto savedGame = appleDouble(fullSavedGame().bytes());
    // A fixed seed, so every run damages the same bytes in each of the 200 rounds and a failure
    // can be replayed.
    std::mt19937 random(1977);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto damaged = [&](std::string bytes) {
        // From 1 to 12 random bytes anywhere in the companion are replaced, its header included.
        std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
        for (int hits = 1 + static_cast<int>(random() % 12); hits > 0; --hits) {
            bytes[position(random)] = static_cast<char>(byte(random));
        }
        return bytes;
    };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        writeWithCompanion(platform.preferences, OldSettings, damaged(settings));
        writeWithCompanion(platform.preferences, OldSavedGame, damaged(savedGame));
        // Both readers run directly against the open table in every round, on top of whatever the
        // previous round left.
        w.mReadOldPreferences();
        w.mLookForOldSavedGame();
        for (const auto* label : {w.computername, w.computerwintext, w.playername, w.playerwintext, w.Compwin,
                                  w.playerwin, w.moneyamount}) {
            EXPECT_TRUE(cleanForALabel(label->text())) << label->name();
        }
        EXPECT_TRUE(cleanForALabel(w.pHighScoreColumnWidths));
        for (const auto* rows : {&w.playerreached, &w.playerstarted, &w.playerdate, &w.pNumberOfRoundsWon,
                                 &w.pNumberOfRoundsLost}) {
            for (const auto& text : *rows) EXPECT_TRUE(cleanForALabel(text));
        }
        // Colour components must stay within 0 to 255, however damaged the version and colour
        // texts were.
        for (const int component : {w.backColor().red, w.backColor().green, w.backColor().blue}) {
            EXPECT_TRUE(component >= 0 && component <= 255) << component;
        }
    }
}

// The first close writes the settings file from what the import took over;
// the older files stay as they were, and the next start reads the settings
// file instead of them.
TEST(OldPreferencesRuns, TheFirstCloseCarriesTheImportIntoTheSettingsFile) {
    // Collects the folder as the first run's close leaves it, to seed the second run.
    std::map<std::string, std::string> files;
    {
        TableRun run;
        const auto& folder = run.platform.preferences;
        writeOld(folder, OldSettings, fullSettings());
        writeOld(folder, OldSavedGame, fullSavedGame());
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::directory_iterator(folder)) before[entry.path().filename()] = contentsOf(entry);
        // Two plain files and two companions.
        ASSERT_EQ(4u, before.size());

        run.table().Close();
        ASSERT_TRUE(fs::exists(folder / "com.hushgrove.tavrell"));
        for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = contentsOf(entry);
        // The four older files plus the settings file the close wrote.
        EXPECT_EQ(5u, files.size());
        // The older files are unchanged, byte for byte.
        for (const auto& [name, bytes] : before) EXPECT_EQ(bytes, files[name]) << name;
    }

    TableRun run;
    for (const auto& [name, bytes] : files) {
        // The second run starts from exactly the files the first one left.
        std::ofstream(run.platform.preferences / name, std::ios::binary) << bytes;
    }
    // Were the older file read again, this name would show.
    writeOld(run.platform.preferences, OldSettings, ResourceForkWriter().addText(1002, "Someone Else"));
    const auto& w = run.table();
    // The older file was not read, yet each value checked below came through the settings file.
    EXPECT_FALSE(w.preferencesread);
    EXPECT_EQ("Dealer Jo\xC3\xABl ", w.computername->text());
    EXPECT_EQ(16, w.computerplayto);
    EXPECT_EQ(6, w.numberofdecks);
    EXPECT_EQ(120, w.left());
    EXPECT_FALSE(w.doubletavrell);
    EXPECT_TRUE(w.fivecardcharlieon);
    EXPECT_TRUE(w.hasBackColor());
    EXPECT_EQ((tk::Color{10, 20, 30}), w.backColor());
    EXPECT_EQ("Zo\xC3\xAB", w.playerreached[2]);
    EXPECT_EQ("2026-01-05", w.playerdate[4]);
    EXPECT_TRUE(w.savedgameloaded);
    EXPECT_EQ("Bank: $1234.57", w.moneyamount->text());
    EXPECT_EQ(1234.57, w.pTargetMoney);
    EXPECT_EQ("Mar\xC3\xAD" "a ", w.playername->text());
}

}  // namespace
}  // namespace tavrell::test
