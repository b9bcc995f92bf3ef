// The preferences window: its filling from the table, the soft totals that
// follow the hard one, Okay's checks and write-back, the shoe and colour
// rules, and Cancel.
#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/Newshoewindow.h"
#include "dialogs/Prefswin.h"
#include "settings/SettingsSchema.h"
#include "shell/Addresses.h"
#include "tests/dialogs/DialogFixture.h"
#include "toolkit/Numbers.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavrell::test {
namespace {

using Settings = std::map<std::string, std::string>;

// Joins the three channels with commas so that a colour compares as one string inside Settings;
// {10, 20, 30} becomes the three channel texts joined in red, green, blue order.
std::string colourText(const tk::Color& c) { return tk::Str(c.red) + "," + tk::Str(c.green) + "," + tk::Str(c.blue); }

// Everything of the table that the window may write, as text.
Settings settingsOf(const Mainwin& t) {
    // Booleans are written as "true" or "false", the same strings the write-back rows give as
    // expected values, such as "false" for doubletavrell.
    auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    // The card counts are summed so that a refilled shoe shows up as "cards dealt" falling to 0,
    // which a test that must not refill would catch.
    int dealt = 0;
    for (const int count : t.thecard) dealt += count;
    // Keyed by the setting's name, so a failed comparison of two snapshots names the key that
    // changed; the test rows look fields up by these same keys.
    return {
        {"computerplayto", tk::Str(t.computerplayto)},
        {"computerplaytosoft", tk::Str(t.computerplaytosoft)},
        {"computername", t.computername->text()},
        {"computerwintext", t.computerwintext->text()},
        {"newbanklevel", tk::Str(t.newbanklevel)},
        {"doubletavrell", flag(t.doubletavrell)},
        {"fivecardcharlieon", flag(t.fivecardcharlieon)},
        {"pOfferInsurance", flag(t.pOfferInsurance)},
        {"pDealerWinsIfBust", flag(t.pDealerWinsIfBust)},
        {"pWinningsAmount", tk::Str(t.pWinningsAmount)},
        {"pCashRegisterVolume", tk::Str(t.pCashRegisterVolume)},
        {"pDealCardVolume", tk::Str(t.pDealCardVolume)},
        {"pCoinsVolume", tk::Str(t.pCoinsVolume)},
        {"pShuffleCardsVolume", tk::Str(t.pShuffleCardsVolume)},
        {"pBlackJackSoundVolume", tk::Str(t.pBlackJackSoundVolume)},
        {"computerstop", flag(t.computerstop)},
        {"showtotals", flag(t.showtotals)},
        {"playertotaltext", t.playertotaltext->text()},
        {"comptotaltext", t.comptotaltext->text()},
        {"autoversioncheck", flag(t.autoversioncheck)},
        {"cashregisterenabled", flag(t.cashregisterenabled)},
        {"shuffleenabled", flag(t.shuffleenabled)},
        {"dealnewcardssound", flag(t.dealnewcardssound)},
        {"coinsenabled", flag(t.coinsenabled)},
        {"pBlackJackSoundPlay", flag(t.pBlackJackSoundPlay)},
        {"PlayUsingKeys", flag(t.PlayUsingKeys)},
        {"dealtwocomputercards", flag(t.dealtwocomputercards)},
        {"pHideShuffleWindow", flag(t.pHideShuffleWindow)},
        {"numberofdecks", tk::Str(t.numberofdecks)},
        {"pNewCardPercentage", tk::Str(t.pNewCardPercentage)},
        {"hasBackColor", flag(t.hasBackColor())},
        {"backColor", colourText(t.backColor())},
        {"cards dealt", tk::Str(dealt)},
    };
}

// Every row of the settings table by its key, as the settings file would
// keep it.
std::map<std::string, SettingValue> rowsOf(const Mainwin& t) {
    // Each row is read through valueOf, so a setting that the table has but settingsOf leaves out
    // is still compared when the two snapshots are checked.
    std::map<std::string, SettingValue> values;
    for (const Setting& setting : settingsTable()) values[setting.key] = valueOf(t, setting.field);
    return values;
}

// Every flag of the settings table turned over, and every setting with a
// range at another value the game can play with. Driven by the rows, so a
// setting added later is turned round too.
void turnEveryRowRound(Mainwin& t) {
    // Rows whose range is neither Within nor OneOf and whose value is not a flag are left as they
    // are.
    for (const Setting& setting : settingsTable()) {
        const SettingValue now = valueOf(t, setting.field);
        const SettingRange& range = setting.range;
        // A flag is stored inverted, so a second pass brings it back.
        if (const auto* flag = std::get_if<bool>(&now)) {
            store(t, setting.field, !*flag);
        } else if (range.kind == SettingRange::Within) {
            // Takes the highest value unless the setting is already there, and then the lowest, so
            // the value changes whenever the two ends differ: with 15..20, a 17 becomes 20 and a
            // 20 becomes 15. std::get throws std::bad_variant_access if the value is not an int32.
            store(t, setting.field, range.highest != std::get<std::int32_t>(now) ? range.highest : range.lowest);
        } else if (range.kind == SettingRange::OneOf) {
            // Same rule with the first and last choices: with choices 1, 2, 4, 6, 8, a 2 becomes 1
            // and a 1 becomes 8.
            store(t, setting.field, range.choices.front() != std::get<std::int32_t>(now) ? range.choices.front()
                                                                                            : range.choices.back());
        }
    }
}

// The row must match exactly, so "50%" finds the refill row and "50" does not.
void choose(tk::PopupMenu& popup, const std::string& text) {
    const auto& rows = popup.rows();
    const auto found = std::find(rows.begin(), rows.end(), text);
    // A fatal assertion inside a void helper returns only from choose, so the calling test goes on
    // after a missing row and reports more failures.
    ASSERT_NE(rows.end(), found) << text;
    // The index is the distance from the first row, so the same text gives the same index however
    // the rows are ordered.
    popup.setListIndex(static_cast<int>(found - rows.begin()));
}

// The preferences over a freshly opened table (its defaults: 2 decks, refill
// at 50%, dealer 17 hard and 18 soft, volumes 5), with the program's own
// sounds, so previews and the refill sound can be heard.
struct PrefsTest : DialogFixture {
    void SetUp() override {
        // Comes before the base SetUp, which leaves `table` ready for the lines below.
        platform.useProgramResources();
        DialogFixture::SetUp();
        // Known texts for the dealer name and the totals, so that the name and totals tests can
        // see them kept, replaced or emptied.
        table->computername->setText("Dealer");
        table->computerwintext->setText("Dealer");
        table->playertotaltext->setText("12");
        table->comptotaltext->setText("9");
    }

    Prefswin& openPrefs() {
        // The log and the sounds are emptied before opening, so each expectation sees only what
        // the window did afterwards.
        platform.log.clear();
        platform.sounds.clear();
        // Returns the open preferences if there is one, as AskedForWhileOpenKeepsTheEdits shows,
        // and otherwise a fresh window filled from the table.
        return prefswin();
    }
};

TEST_F(PrefsTest, OpensAtItsSizeOnTheGeneralTabWithTheKeyLettersBold) {
    auto& prefs = openPrefs();
    EXPECT_EQ("Preferences", prefs.title());
    EXPECT_EQ(510, prefs.width());
    EXPECT_EQ(465, prefs.height());
    EXPECT_FALSE(prefs.closeButton());
    // The control count fixes the layout: any control added to or taken from the window changes
    // it.
    EXPECT_EQ(62u, prefs.controls().size());
    EXPECT_EQ(0, prefs.TabPanel1->value());
    EXPECT_EQ(prefs.TabPanel1, prefs.compsoftstay->parent());
    // compsoftstay sits on TabPanel1's third panel, index 2.
    EXPECT_EQ(2, prefs.compsoftstay->panelIndex());

    EXPECT_EQ("Place Bet, Double, Hit, New Game,\nStand, Split, Walk Away, Surrender", prefs.EditField1->text());
    std::string bold;
    // Only the bold runs are joined, in the order the field holds them, so both which letters are
    // bold and their order are checked.
    for (const auto& run : prefs.EditField1->runs()) {
        if (run.bold) bold += run.text;
    }
    EXPECT_EQ("BDHNStWr", bold);
    // Only the length of the registration text is checked, not its wording.
    EXPECT_EQ(326u, prefs.registrationtext->text().size());
}

// Opening and pressing Okay at once must leave every setting as it was:
// each control is filled from the field that Okay writes it back to, by the
// window or by the control's own Open handler, whichever place it has in the
// window's lists. The cases build on one another.
TEST_F(PrefsTest, OkayRightAfterOpeningChangesNothing) {
    struct Row {
        const char* name;
        std::function<void(Mainwin&)> settings;
    };
    const Row rows[] = {
        {"defaults", [](Mainwin&) {}},
        // Straight after the defaults, so that every flag is the other way
        // round from its default here and as it is there.
        {"every row turned round from its default",
         [](Mainwin& t) {
             // Run straight after the defaults, so every flag and range holds the value opposite
             // its default.
             turnEveryRowRound(t);
             // With the totals off the table shows none.
             t.playertotaltext->setText("");
             t.comptotaltext->setText("");
         }},
        {"everything turned round",
         [](Mainwin& t) {
             // Fixed values chosen apart from the defaults, including a background colour, which
             // turnEveryRowRound does not reach.
             t.computerplayto = 20;
             t.computerplaytosoft = 20;
             t.newbanklevel = 250;
             t.doubletavrell = false;
             t.fivecardcharlieon = true;
             t.pOfferInsurance = false;
             t.pDealerWinsIfBust = true;
             t.pWinningsAmount = 2;
             t.pCashRegisterVolume = 1;
             t.pDealCardVolume = 2;
             t.pCoinsVolume = 3;
             t.pShuffleCardsVolume = 4;
             t.pBlackJackSoundVolume = 1;
             t.computerstop = false;
             t.autoversioncheck = true;
             t.cashregisterenabled = false;
             t.shuffleenabled = false;
             t.dealnewcardssound = false;
             t.coinsenabled = false;
             t.pBlackJackSoundPlay = false;
             t.PlayUsingKeys = false;
             t.dealtwocomputercards = true;
             t.pHideShuffleWindow = true;
             t.numberofdecks = 8;
             t.pNewCardPercentage = 90;
             t.setHasBackColor(true);
             t.setBackColor(tk::Color{10, 20, 30});
         }},
        {"lowest rows", [](Mainwin& t) {
             // Each value is the first row of its popup, so filling at the bottom edge of each
             // list is covered.
             t.computerplayto = 15;
             t.computerplaytosoft = 15;
             t.numberofdecks = 1;
             t.pNewCardPercentage = 40;
             t.pWinningsAmount = 1;
         }},
    };
    // The rows build on one another: the table is not reset between them, so each row starts from
    // what the previous Okay left.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.settings(*table);
        // A dealt card is put in place so that an unwanted shoe refill would empty the shoe and
        // show in "cards dealt" as well as in an open notice.
        table->thecard[7] = 1;
        const Settings before = settingsOf(*table);
        // The table's own rows are compared too, to catch settings that settingsOf does not list.
        const auto rowsBefore = rowsOf(*table);
        auto& prefs = openPrefs();
        prefs.PushButton1->push();
        EXPECT_TRUE(prefs.isClosed());
        // After Okay the table is brought back to the front.
        EXPECT_EQ(table, application.frontWindow());
        EXPECT_EQ(before, settingsOf(*table));
        EXPECT_EQ(rowsBefore, rowsOf(*table));
        EXPECT_EQ(nullptr, findOpen<Newshoewindow>());
    }
}

TEST_F(PrefsTest, OkayWritesEveryControlBackToItsField) {
    struct Row {
        const char* control;
        std::function<void(Prefswin&)> set;
        const char* field;
        const char* value;
    };
    const Row rows[] = {
        {"comphardstay", [](Prefswin& p) { choose(*p.comphardstay, "16"); }, "computerplayto", "16"},
        {"compsoftstay", [](Prefswin& p) { choose(*p.compsoftstay, "20"); }, "computerplaytosoft", "20"},
        {"newbanklevel", [](Prefswin& p) { p.newbanklevel->userEdited("2500"); }, "newbanklevel", "2500"},
        {"CheckBox1", [](Prefswin& p) { p.CheckBox1->click(); }, "doubletavrell", "false"},
        {"fivecardcheck", [](Prefswin& p) { p.fivecardcheck->click(); }, "fivecardcharlieon", "true"},
        {"cInsuranceCheckbox", [](Prefswin& p) { p.cInsuranceCheckbox->click(); }, "pOfferInsurance", "false"},
        {"cDealerWinsIfBust", [](Prefswin& p) { p.cDealerWinsIfBust->click(); }, "pDealerWinsIfBust", "true"},
        {"pExtraWinningsPopup", [](Prefswin& p) { choose(*p.pExtraWinningsPopup, "6:5"); }, "pWinningsAmount", "2"},
        {"sCashRegisterVolume", [](Prefswin& p) { p.sCashRegisterVolume->setValue(1); }, "pCashRegisterVolume", "1"},
        {"sDealCardVolume", [](Prefswin& p) { p.sDealCardVolume->setValue(2); }, "pDealCardVolume", "2"},
        {"sCoinsVolume", [](Prefswin& p) { p.sCoinsVolume->setValue(3); }, "pCoinsVolume", "3"},
        {"sShuffleCardsVolume", [](Prefswin& p) { p.sShuffleCardsVolume->setValue(4); }, "pShuffleCardsVolume", "4"},
        {"sBlackJackSoundVolume", [](Prefswin& p) { p.sBlackJackSoundVolume->setValue(1); }, "pBlackJackSoundVolume",
         "1"},
        {"computerstopcheck", [](Prefswin& p) { p.computerstopcheck->click(); }, "computerstop", "false"},
        {"versioncheckcheckbox", [](Prefswin& p) { p.versioncheckcheckbox->click(); }, "autoversioncheck", "true"},
        {"cashregistercheckbox", [](Prefswin& p) { p.cashregistercheckbox->click(); }, "cashregisterenabled",
         "false"},
        {"cardshufflecheckbox", [](Prefswin& p) { p.cardshufflecheckbox->click(); }, "shuffleenabled", "false"},
        {"refillcardscheckbox", [](Prefswin& p) { p.refillcardscheckbox->click(); }, "dealnewcardssound", "false"},
        {"coinscheckbox", [](Prefswin& p) { p.coinscheckbox->click(); }, "coinsenabled", "false"},
        {"blackjacksoundcheckbox", [](Prefswin& p) { p.blackjacksoundcheckbox->click(); }, "pBlackJackSoundPlay",
         "false"},
        {"playwithkeyscheckbox", [](Prefswin& p) { p.playwithkeyscheckbox->click(); }, "PlayUsingKeys", "false"},
        {"seetwodealercardsbox", [](Prefswin& p) { p.seetwodealercardsbox->click(); }, "dealtwocomputercards",
         "true"},
        {"cShowShuffleDIalog", [](Prefswin& p) { p.cShowShuffleDIalog->click(); }, "pHideShuffleWindow", "true"},
        {"cBackGroundColorOn", [](Prefswin& p) { p.cBackGroundColorOn->click(); }, "hasBackColor", "true"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        // The expected snapshot is taken afresh for each row, because every Okay leaves its change
        // in the table and later rows start from it.
        Settings expected = settingsOf(*table);
        // Guards against a misspelt field name, which would otherwise make operator[] insert a new
        // key and hide the mistake.
        ASSERT_EQ(1u, expected.count(row.field));
        // The value must differ from what the table holds now, or the row would pass without
        // proving that the control is written back.
        EXPECT_NE(row.value, expected[row.field]);
        // Only the one field is expected to change; any other difference fails the comparison.
        expected[row.field] = row.value;
        auto& prefs = openPrefs();
        row.set(prefs);
        prefs.PushButton1->push();
        EXPECT_TRUE(prefs.isClosed());
        EXPECT_EQ(expected, settingsOf(*table));
    }
}

TEST_F(PrefsTest, DealerNameFromTheFieldWhenItIsNotEmpty) {
    struct Row {
        const char* typed;
        const char* shown;
    };
    // Rows run in order on the same table: the empty row keeps the "Morgan" written by the row
    // before it.
    const Row rows[] = {
        {"Morgan", "Morgan"},
        {"", "Morgan"},            // an empty field keeps the name
        {"  ", "  "},              // spaces are a name
        {"Tab\there", "Tab here"}, // cleaned even without leaving the field
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        auto& prefs = openPrefs();
        // The typed text is applied without leaving the field, yet Okay still turns the tab into a
        // space.
        prefs.computerfield->userEdited(row.typed);
        prefs.PushButton1->push();
        // The name reaches both the dealer's name label and the win text.
        EXPECT_EQ(row.shown, table->computername->text());
        EXPECT_EQ(row.shown, table->computerwintext->text());
    }
}

TEST_F(PrefsTest, DealerNameFieldIsCleanedOnLeaving) {
    auto& prefs = openPrefs();
    EXPECT_EQ("Dealer", prefs.computerfield->text());
    // The literal is split in two so that the hex escape stops before the C; otherwise the C would
    // be read as part of \xAC.
    prefs.computerfield->userEdited("A\tB\xE2\x82\xAC" "C\xC3\xA9");
    prefs.computerfield->userLeft();
    // The tab becomes a space and the three-byte sequence becomes a space as well, while the
    // two-byte one is kept.
    EXPECT_EQ("A B C\xC3\xA9", prefs.computerfield->text());
}

TEST_F(PrefsTest, TotalsSwitchedOffEmptyTheTotalLabels) {
    auto& prefs = openPrefs();
    // Unticking the totals box and pressing Okay empties both total labels on the table.
    prefs.showtotalscheck->click();
    prefs.PushButton1->push();
    EXPECT_EQ("", table->playertotaltext->text());
    EXPECT_EQ("", table->comptotaltext->text());

    table->playertotaltext->setText("15");
    // Ticking the totals box back on leaves the label as it is; it does not refill or clear the 15
    // set by hand.
    auto& again = openPrefs();
    again.showtotalscheck->click();
    again.PushButton1->push();
    EXPECT_TRUE(table->showtotals);
    EXPECT_EQ("15", table->playertotaltext->text());
}

TEST_F(PrefsTest, SoftTotalsFollowTheHardTotal) {
    struct Row {
        const char* name;
        int storedHard;
        int storedSoft;
        const char* chosenHard;   // null: as opened
        std::vector<std::string> softRows;
        const char* softShown;
    };
    // The soft popup lists the hard total up to 20. The shown soft value stays the stored one
    // while it is at or above the hard total and is raised to the hard total otherwise: 17/18 with
    // hard 19 lists 19 and 20 and shows 19, while 17/18 with hard 15 keeps 18.
    const Row rows[] = {
        {"opened 17/18", 17, 18, nullptr, {"17", "18", "19", "20"}, "18"},
        {"opened 20/20", 20, 20, nullptr, {"20"}, "20"},
        {"opened 15/15", 15, 15, nullptr, {"15", "16", "17", "18", "19", "20"}, "15"},
        {"17/18, then hard 19", 17, 18, "19", {"19", "20"}, "19"},
        {"17/18, then hard 16", 17, 18, "16", {"16", "17", "18", "19", "20"}, "18"},
        {"17/18, then hard 15", 17, 18, "15", {"15", "16", "17", "18", "19", "20"}, "18"},
        {"17/18, then hard 20", 17, 18, "20", {"20"}, "20"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        table->computerplayto = row.storedHard;
        table->computerplaytosoft = row.storedSoft;
        auto& prefs = openPrefs();
        if (row.chosenHard) choose(*prefs.comphardstay, row.chosenHard);
        EXPECT_EQ(row.softRows, prefs.compsoftstay->rows());
        EXPECT_EQ(row.softShown, prefs.compsoftstay->text());
        // newcomphardstay and newcompsoftstay follow the shown values; Okay's soft-below-hard
        // check uses these fields.
        EXPECT_EQ(tk::Val(prefs.comphardstay->text()), prefs.newcomphardstay);
        EXPECT_EQ(tk::Val(row.softShown), prefs.newcompsoftstay);
        // Cancel closes without writing, so the next row starts from its own stored values only.
        prefs.PushButton2->push();
    }
}

TEST_F(PrefsTest, DeckAndRefillRows) {
    auto& prefs = openPrefs();
    EXPECT_EQ((std::vector<std::string>{"1", "2", "4", "6", "8"}), prefs.pNumberOfDecks->rows());
    EXPECT_EQ((std::vector<std::string>{"40%", "50%", "60%", "70%", "80%", "90%"}), prefs.pRefillPercentage->rows());
    EXPECT_EQ((std::vector<std::string>{"2:1", "3:2", "6:5"}), prefs.pExtraWinningsPopup->rows());
    EXPECT_EQ("2", prefs.pNumberOfDecks->text());
    EXPECT_EQ("50%", prefs.pRefillPercentage->text());
    // The bank field opens holding 1000, with all four characters selected, from 0 for a length of
    // 4.
    EXPECT_EQ("1000", prefs.newbanklevel->text());
    EXPECT_EQ(0, prefs.newbanklevel->selStart());
    EXPECT_EQ(4, prefs.newbanklevel->selLength());
}

// Only a file edited by hand holds such values. Each is shown at the nearest
// row (the lower of two equally near), and Okay writes what was shown.
TEST_F(PrefsTest, OutOfRangeValuesShowAtTheNearestRowAndOkayWritesThat) {
    struct Row {
        const char* name;
        std::function<void(Mainwin&)> stored;
        std::function<std::string(const Prefswin&)> shown;
        const char* expectedShown;
        const char* field;
        const char* written;
    };
    // The rows build on one another in the same table, but each Okay leaves an in-range value, so
    // no row inherits an out-of-range one. A tie goes to the lower row: 3 decks sits between 2 and
    // 4 and shows 2. A refill of 67 shows 70%, and a hard total of 12 shows the lowest row, 15.
    const Row rows[] = {
        {"decks 3", [](Mainwin& t) { t.numberofdecks = 3; }, [](const Prefswin& p) { return p.pNumberOfDecks->text(); },
         "2", "numberofdecks", "2"},
        {"decks 0", [](Mainwin& t) { t.numberofdecks = 0; }, [](const Prefswin& p) { return p.pNumberOfDecks->text(); },
         "1", "numberofdecks", "1"},
        {"decks 12", [](Mainwin& t) { t.numberofdecks = 12; },
         [](const Prefswin& p) { return p.pNumberOfDecks->text(); }, "8", "numberofdecks", "8"},
        {"refill 67", [](Mainwin& t) { t.pNewCardPercentage = 67; },
         [](const Prefswin& p) { return p.pRefillPercentage->text(); }, "70%", "pNewCardPercentage", "70"},
        {"refill 100", [](Mainwin& t) { t.pNewCardPercentage = 100; },
         [](const Prefswin& p) { return p.pRefillPercentage->text(); }, "90%", "pNewCardPercentage", "90"},
        {"hard 12", [](Mainwin& t) { t.computerplayto = 12; },
         [](const Prefswin& p) { return p.comphardstay->text(); }, "15", "computerplayto", "15"},
        {"soft 23", [](Mainwin& t) { t.computerplaytosoft = 23; },
         [](const Prefswin& p) { return p.compsoftstay->text(); }, "20", "computerplaytosoft", "20"},
        {"soft below hard",
         [](Mainwin& t) {
             // A soft value under the hard one shows as the hard total, 19, since the soft popup
             // starts at the hard total.
             t.computerplayto = 19;
             t.computerplaytosoft = 17;
         },
         [](const Prefswin& p) { return p.compsoftstay->text(); }, "19", "computerplaytosoft", "19"},
        {"bonus 7", [](Mainwin& t) { t.pWinningsAmount = 7; },
         [](const Prefswin& p) { return p.pExtraWinningsPopup->text(); }, "6:5", "pWinningsAmount", "2"},
        {"volume 9", [](Mainwin& t) { t.pCoinsVolume = 9; },
         [](const Prefswin& p) { return tk::Str(p.sCoinsVolume->value()); }, "5", "pCoinsVolume", "5"},
        {"volume 0", [](Mainwin& t) { t.pDealCardVolume = 0; },
         [](const Prefswin& p) { return tk::Str(p.sDealCardVolume->value()); }, "1", "pDealCardVolume", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.stored(*table);
        auto& prefs = openPrefs();
        EXPECT_EQ(row.expectedShown, row.shown(prefs));
        prefs.PushButton1->push();
        EXPECT_TRUE(prefs.isClosed());
        // operator[] is used on the returned temporary; a key missing from settingsOf would read
        // as an empty string and fail the comparison.
        EXPECT_EQ(row.written, settingsOf(*table)[row.field]);
    }
}

TEST_F(PrefsTest, OkayRefusedForSoftBelowHardOrNoBankWritesNothing) {
    const std::string softMessage =
        "The score which the computer plays to when playing a soft hand (where an Ace is counted as 11), cannot be "
        "less than than the target score for a hard hand (where an ace is counted as 1). Please change these "
        "settings.";
    const std::string bankMessage = "Please enter a value for the money which you start a new game with.";
    struct Row {
        const char* name;
        bool softBelowHard;
        const char* bank;
        // A reference member; it binds to the two local message strings, which outlive the loop.
        const std::string& message;
    };
    const Row rows[] = {
        {"soft 17, hard 18", true, "1000", softMessage},
        {"empty bank", false, "", bankMessage},
        {"zero bank", false, "0", bankMessage},
        {"both: the soft check comes first", true, "", softMessage},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Settings before = settingsOf(*table);
        auto& prefs = openPrefs();
        // Edits are made before the refused Okay so that the window can be seen to keep them
        // afterwards.
        prefs.fivecardcheck->click();
        prefs.computerfield->userEdited("Morgan");
        choose(*prefs.pNumberOfDecks, "6");
        if (row.softBelowHard) {
            // The window's fields are set directly, because the soft popup never offers a value
            // below the hard one.
            prefs.newcomphardstay = 18;
            prefs.newcompsoftstay = 17;
        }
        prefs.newbanklevel->userEdited(row.bank);
        prefs.PushButton1->push();
        // Exactly one beep and one message; in the row that has both faults the soft message
        // proves that the soft check comes first.
        EXPECT_EQ((std::vector<std::string>{"beep", "message: " + row.message}), platform.log);
        // A refused Okay writes nothing, not even the valid edits made next to the fault.
        EXPECT_EQ(before, settingsOf(*table));
        EXPECT_FALSE(prefs.isClosed());
        EXPECT_TRUE(prefs.fivecardcheck->value());
        EXPECT_EQ("Morgan", prefs.computerfield->text());
        // Cancel closes the refused window so the next row opens a fresh one.
        prefs.PushButton2->push();
    }
}

TEST_F(PrefsTest, ChangedShoeIsRefilledAndAnnounced) {
    struct Row {
        const char* name;
        const char* decks;
        const char* refill;
        bool refilled;
    };
    const Row rows[] = {
        {"decks 2 to 6", "6", "50%", true},
        {"refill 50 to 70", "2", "70%", true},
        {"unchanged", "2", "50%", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Three cards are dealt, so a refill shows as the sum falling from 3 to 0.
        table->thecard.fill(0);
        table->thecard[3] = 1;
        table->thecard[40] = 2;
        auto& prefs = openPrefs();
        choose(*prefs.pNumberOfDecks, row.decks);
        choose(*prefs.pRefillPercentage, row.refill);
        // The notice shows even with its box unticked; the refill sound plays
        // at the volume written by the same Okay.
        prefs.cShowShuffleDIalog->setValue(false);
        // The sound is expected at 60 for a slider value of 3, the same figure the slider previews
        // give.
        prefs.sShuffleCardsVolume->setValue(3);
        prefs.PushButton1->push();

        int dealt = 0;
        for (const int count : table->thecard) dealt += count;
        auto* notice = findOpen<Newshoewindow>();
        if (row.refilled) {
            EXPECT_EQ(0, dealt);
            ASSERT_EQ(1u, platform.sounds.size());
            EXPECT_EQ("shuffle_cards.wav", platform.sounds[0].file);
            EXPECT_EQ(60, platform.sounds[0].volume);
            ASSERT_NE(nullptr, notice);
            // The notice's text is built from the deck count that Okay has just written.
            EXPECT_EQ(refilledShoeSentence(table->numberofdecks), notice->thetext->text());
            // Closes the notice so findOpen finds none in the next row.
            notice->PushButton1->push();
        } else {
            EXPECT_EQ(3, dealt);
            EXPECT_TRUE(platform.sounds.empty());
            EXPECT_EQ(nullptr, notice);
        }
        EXPECT_EQ(tk::Val(row.decks), table->numberofdecks);
        EXPECT_EQ(tk::Val(row.refill), table->pNewCardPercentage);
        // Restores the defaults that this Okay changed, so the next row's choices differ from the
        // table only where the row means them to.
        table->numberofdecks = 2;
        table->pNewCardPercentage = 50;
    }
}

TEST_F(PrefsTest, TableColourFromTheSwatchOnlyWhenSwitchedOn) {
    const tk::Color former{100, 200, 100};
    const tk::Color picked{20, 40, 60};
    struct Row {
        const char* name;
        std::optional<tk::Color> answer;
        bool on;
        tk::Color swatch;
        bool hasBackColor;
        tk::Color backColor;
    };
    const Row rows[] = {
        {"picked, on", picked, true, picked, true, picked},
        {"picked, off", picked, false, picked, false, former},
        {"cancelled, on", std::nullopt, true, former, true, former},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the colour switched off and the same former colour, so the rows do
        // not build on one another.
        table->setHasBackColor(false);
        table->setBackColor(former);
        // std::nullopt makes the colour picker return as cancelled, leaving the swatch at the
        // former colour.
        platform.colorAnswer = row.answer;
        auto& prefs = openPrefs();
        EXPECT_EQ(former, prefs.rBackgroundColor->fillColor());
        // The handler is checked before it is called, because calling an empty std::function
        // throws std::bad_function_call.
        ASSERT_TRUE(prefs.rBackgroundColor->onMouseDown);
        prefs.rBackgroundColor->onMouseDown();
        EXPECT_EQ((std::vector<std::string>{"colour picker: Select a Color"}), platform.log);
        EXPECT_EQ(row.swatch, prefs.rBackgroundColor->fillColor());
        // Picking a colour only changes the swatch; the table is untouched until Okay.
        EXPECT_FALSE(table->hasBackColor());
        EXPECT_EQ(former, table->backColor());
        // The tick decides: with it off, Okay leaves the flag off and keeps the former colour even
        // though a colour was picked.
        prefs.cBackGroundColorOn->setValue(row.on);
        prefs.PushButton1->push();
        EXPECT_EQ(row.hasBackColor, table->hasBackColor());
        EXPECT_EQ(row.backColor, table->backColor());
    }
}

TEST_F(PrefsTest, CancelAndTheWindowManagersCloseWriteNothing) {
    for (const bool byWindowManager : {false, true}) {
        SCOPED_TRACE(byWindowManager ? "window manager" : "Cancel");
        const Settings before = settingsOf(*table);
        auto& prefs = openPrefs();
        prefs.fivecardcheck->click();
        choose(*prefs.comphardstay, "19");
        choose(*prefs.pNumberOfDecks, "8");
        prefs.computerfield->userEdited("Morgan");
        prefs.showtotalscheck->click();
        // userClose stands for the window manager's close box.
        if (byWindowManager) prefs.userClose();
        else prefs.PushButton2->push();
        EXPECT_TRUE(prefs.isClosed());
        EXPECT_EQ(before, settingsOf(*table));
        EXPECT_EQ(nullptr, findOpen<Newshoewindow>());

        auto& again = openPrefs();
        // Each opening after a close builds a new window.
        EXPECT_NE(&prefs, &again);
        // The new window reads from the table, so none of the discarded edits come back.
        EXPECT_FALSE(again.fivecardcheck->value());
        EXPECT_EQ("17", again.comphardstay->text());
        EXPECT_EQ("Dealer", again.computerfield->text());
        again.PushButton2->push();
    }
}

TEST_F(PrefsTest, AskedForWhileOpenKeepsTheEdits) {
    auto& prefs = openPrefs();
    prefs.fivecardcheck->click();
    // The table is changed after the window opened; asking again must not refill the window from
    // it.
    table->fivecardcharlieon = false;
    auto& again = prefswin();
    // The open window is returned as it is, with the edit still in it.
    EXPECT_EQ(&prefs, &again);
    EXPECT_TRUE(again.fivecardcheck->value());
}

TEST_F(PrefsTest, PayBoxEnablesTheBonusPopupWhichOkayWritesEitherWay) {
    table->doubletavrell = false;
    table->pWinningsAmount = 1;
    auto& prefs = openPrefs();
    EXPECT_FALSE(prefs.CheckBox1->value());
    EXPECT_FALSE(prefs.pExtraWinningsPopup->enabled());
    // A stored amount of 1 shows as 3:2, and the popup stays disabled while CheckBox1 is off.
    EXPECT_EQ("3:2", prefs.pExtraWinningsPopup->text());
    prefs.CheckBox1->click();
    EXPECT_TRUE(prefs.pExtraWinningsPopup->enabled());
    // The choice is made while the popup is enabled; unticking the box afterwards disables it but
    // keeps the choice.
    choose(*prefs.pExtraWinningsPopup, "6:5");
    prefs.CheckBox1->click();
    EXPECT_FALSE(prefs.pExtraWinningsPopup->enabled());
    prefs.PushButton1->push();
    EXPECT_FALSE(table->doubletavrell);
    // Okay writes the popup's 6:5 as 2 even though the box ended unticked.
    EXPECT_EQ(2, table->pWinningsAmount);

    table->doubletavrell = true;
    EXPECT_TRUE(openPrefs().pExtraWinningsPopup->enabled());
}

TEST_F(PrefsTest, ReleasedSliderPreviewsItsSoundEvenWhenSwitchedOff) {
    struct Row {
        // A pointer to a Prefswin member, so one loop can reach each of the five sliders by name.
        tk::Slider* Prefswin::*slider;
        const char* file;
    };
    const Row rows[] = {
        {&Prefswin::sCashRegisterVolume, "cashregister.mp3"},
        {&Prefswin::sDealCardVolume, "dealcard.mp3"},
        {&Prefswin::sCoinsVolume, "coins.mp3"},
        {&Prefswin::sShuffleCardsVolume, "shuffle_cards.wav"},
        {&Prefswin::sBlackJackSoundVolume, "sBlackJackSound.wav"},
    };
    // Every sound switch is off, yet each slider still previews its sound.
    table->cashregisterenabled = false;
    table->shuffleenabled = false;
    table->coinsenabled = false;
    table->dealnewcardssound = false;
    table->pBlackJackSoundPlay = false;
    const Settings before = settingsOf(*table);
    auto& prefs = openPrefs();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        platform.sounds.clear();
        // The member pointer is applied to this window and the slider pointer it yields is
        // dereferenced.
        tk::Slider& slider = *(prefs.*row.slider);
        slider.setValue(3);
        // Moving the slider alone plays nothing; only the release does.
        EXPECT_TRUE(platform.sounds.empty());
        slider.release();
        ASSERT_EQ(1u, platform.sounds.size());
        EXPECT_EQ(row.file, platform.sounds[0].file);
        EXPECT_EQ(60, platform.sounds[0].volume);
    }
    // No Okay was pressed, so the moved sliders write nothing to the table.
    EXPECT_EQ(before, settingsOf(*table));
}

TEST_F(PrefsTest, CheckNowAndDonateLeaveTheWindowOpen) {
    auto& prefs = openPrefs();
    // The log shows a request for the update document followed by the donate page opening.
    prefs.PushButton3->push();
    prefs.howtobutton->push();
    EXPECT_EQ((std::vector<std::string>{"get: " + updateDocumentAddress(), "url: " + donatePageAddress()}),
              platform.log);
    // The check from this button is not a start-up check, so its result is reported to the player.
    EXPECT_FALSE(table->versionsocket->pStartupCheck);
    EXPECT_FALSE(prefs.isClosed());
}

}  // namespace
}  // namespace tavrell::test
