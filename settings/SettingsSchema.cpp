// Which key of the settings file holds which setting of the table, with
// which type and default, and how the high-score table and a game in
// progress are carried from one run to the next.
//
// The reader runs when the table opens and the writer when it closes; both go
// through the settings store only. Money is kept in the file as whole
// numbers, except the bank, whose label text is kept with its cents.
#include "table/Mainwin.h"
#include "table/RoundSteps.h"

#include "settings/HighScoreTable.h"
#include "settings/SettingsSchema.h"
#include "settings/XMLPreferences.h"
#include "shell/app.h"
#include "toolkit/Numbers.h"
#include "toolkit/Utf8.h"

#include <cstdint>
#include <string>

namespace tavrell {

namespace {

using namespace XMLPreferences;

// The bank label reads this, then the amount.
constexpr std::size_t BankPrefixLength = BankPrefix.size();

constexpr int DefaultDeckCount = 2;
constexpr int DefaultRefillPercentage = 50;
constexpr int DefaultVolume = 5;
constexpr int DefaultBonusChoice = 0;
constexpr int DefaultDealerHardTotal = 17;
constexpr int DefaultDealerSoftTotal = 18;

std::string rowKey(const char* stem, int row) { return stem + tk::Str(row); }

// Money as the file keeps it: the cents dropped, and an amount beyond what
// the file's whole numbers hold kept at their limit.
std::int32_t wholeNumber(double amount) { return tk::SaturatedInt32(amount); }

// The amount on the bank label: what follows its first seven characters.
double bankFromLabel(const std::string& text) {
    auto characters = tk::decodeUtf8(text);
    if (characters.size() <= BankPrefixLength) return 0.0;
    characters.erase(characters.begin(), characters.begin() + BankPrefixLength);
    return tk::Val(tk::encodeUtf8(characters));
}

// The bank as the file keeps it. While the label still counts toward the
// bank it shows an amount on the way; the game goes on from the bank itself.
std::string bankText(const Mainwin& w) {
    return bankCounting(w) ? bankLabelText(w.pTargetMoney) : w.moneyamount->text();
}

int oneOf(int value, std::initializer_list<int> allowed, int fallback) {
    for (const int a : allowed) {
        if (value == a) return value;
    }
    return fallback;
}

int within(int value, int lowest, int highest, int fallback) {
    return value >= lowest && value <= highest ? value : fallback;
}

// A stored position places the window; without one the window stays
// unplaced, and the platform centres it.
void readPosition(Mainwin& w) {
    const int top = GetPrefInteger("self-top", w.top());
    const int left = GetPrefInteger("self-left", w.left());
    if (!w.placed() && top == w.top() && left == w.left()) return;
    w.setTop(top);
    w.setLeft(left);
}

void readSettings(Mainwin& w) {
    w.pVersionLastUsed = GetPrefInteger("versionnumberlastused", 0);
    w.pDoNotShowReminder = GetPrefBoolean("DoNotShowReminder", false);
    w.computerplayto = GetPrefInteger("computerplayto", w.computerplayto);
    w.computerplaytosoft = GetPrefInteger("computerplaytosoft", w.computerplaytosoft);
    readPosition(w);
    w.newbanklevel = GetPrefInteger("newbanklevel", wholeNumber(w.newbanklevel));
    w.pWinningsAmount = GetPrefInteger("pWinningsAmount", w.pWinningsAmount);
    w.numberofdecks = GetPrefInteger("numberofdecks", w.numberofdecks);
    w.pNewCardPercentage = GetPrefInteger("pNewCardPercentage", w.pNewCardPercentage);
    w.pCashRegisterVolume = GetPrefInteger("pCashRegisterVolume", w.pCashRegisterVolume);
    w.pDealCardVolume = GetPrefInteger("pDealCardVolume", w.pDealCardVolume);
    w.pCoinsVolume = GetPrefInteger("pCoinsVolume", w.pCoinsVolume);
    w.pShuffleCardsVolume = GetPrefInteger("pShuffleCardsVolume", w.pShuffleCardsVolume);
    w.pBlackJackSoundVolume = GetPrefInteger("pBlackJackSoundVolume", w.pBlackJackSoundVolume);

    const tk::Color current = w.backColor();
    const int red = GetPrefInteger("MeBackColorRed", current.red);
    const int green = GetPrefInteger("MeBackColorGreen", current.green);
    const int blue = GetPrefInteger("MeBackColorBlue", current.blue);
    w.setBackColor({red, green, blue});

    w.computername->setText(GetPrefString("computername", w.computername->text()));
    w.pHighScoreColumnWidths = GetPrefString("pHighScoreColumnWidths", w.pHighScoreColumnWidths);
    w.doubletavrell = GetPrefBoolean("doubletavrell", w.doubletavrell);
    w.fivecardcharlieon = GetPrefBoolean("fivecardcharlieon", w.fivecardcharlieon);
    w.computerstop = GetPrefBoolean("computerstop", w.computerstop);
    w.showtotals = GetPrefBoolean("showtotals", w.showtotals);
    w.autoversioncheck = GetPrefBoolean("autoversioncheck", w.autoversioncheck);
    w.cashregisterenabled = GetPrefBoolean("cashregisterenabled", w.cashregisterenabled);
    w.shuffleenabled = GetPrefBoolean("shuffleenabled", w.shuffleenabled);
    w.coinsenabled = GetPrefBoolean("coinsenabled", w.coinsenabled);
    w.PlayUsingKeys = GetPrefBoolean("playusingkeys", w.PlayUsingKeys);
    w.dealtwocomputercards = GetPrefBoolean("dealtwocomputercards", w.dealtwocomputercards);
    w.dealnewcardssound = GetPrefBoolean("dealnewcardssound", w.dealnewcardssound);
    w.pBlackJackSoundPlay = GetPrefBoolean("pBlackJackSoundPlay", w.pBlackJackSoundPlay);
    w.pOfferInsurance = GetPrefBoolean("pOfferInsurance", w.pOfferInsurance);
    w.pHideShuffleWindow = GetPrefBoolean("pHideShuffleWindow", w.pHideShuffleWindow);
    w.pDealerWinsIfBust = GetPrefBoolean("pDealerWinsIfBust", w.pDealerWinsIfBust);
    w.setHasBackColor(GetPrefBoolean("selfbackcolor", w.hasBackColor()));
    w.walkedaway = GetPrefBoolean("walkedaway", w.walkedaway);

    w.pHighScoresSortedColumn = GetPrefInteger("HighScoresSortedColumn", 3);
    w.pHighScoresSortedDirection = GetPrefInteger("HighScoresSortedDirection", 1);
}

void readHighScores(Mainwin& w) {
    for (int n = 0; n < HighScoreRowCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        w.moneyreached[i] = GetPrefInteger(rowKey("moneyreached", n), wholeNumber(w.moneyreached[i]));
        w.playerreached[i] = GetPrefString(rowKey("playerreached", n), w.playerreached[i]);
        w.playerstarted[i] = GetPrefString(rowKey("playerstarted", n), w.playerstarted[i]);
        w.playerdate[i] = GetPrefString(rowKey("playerdate", n), w.playerdate[i]);
        w.pNumberOfRoundsWon[i] = GetPrefString(rowKey("pNumberOfRoundsWon", n), w.pNumberOfRoundsWon[i]);
        w.pNumberOfRoundsLost[i] = GetPrefString(rowKey("pNumberOfRoundsLost", n), w.pNumberOfRoundsLost[i]);
    }
}

void readSavedGame(Mainwin& w) {
    w.savedgameloaded = true;
    w.pTargetMoney = GetPrefInteger("pTargetMoney", wholeNumber(w.pTargetMoney));
    w.Compwin->setText(GetPrefString("Compwin-text", w.Compwin->text()));
    w.playerwin->setText(GetPrefString("playerwin-text", w.playerwin->text()));
    w.currentmoneyreached = GetPrefInteger("currentmoneyreached", wholeNumber(w.currentmoneyreached));
    w.moneystartedon = GetPrefInteger("moneystartedon", wholeNumber(w.moneystartedon));
    w.moneyamount->setText(GetPrefString("moneyamounttext", "Bank: $0"));
    w.playername->setText(GetPrefString("playername", w.playername->text()));
    w.playerwintext->setText(w.playername->text());
    // The bank comes back with its cents from the label.
    w.pTargetMoney = bankFromLabel(w.moneyamount->text());
}

void writeSettings(const Mainwin& w) {
    SetPrefInteger("versionnumberlastused", CurrentVersionNumber);
    SetPrefBoolean("DoNotShowReminder", w.pDoNotShowReminder);
    SetPrefInteger("computerplayto", w.computerplayto);
    SetPrefInteger("computerplaytosoft", w.computerplaytosoft);
    SetPrefInteger("self-top", w.top());
    SetPrefInteger("self-left", w.left());
    SetPrefInteger("newbanklevel", wholeNumber(w.newbanklevel));
    SetPrefInteger("pWinningsAmount", w.pWinningsAmount);
    SetPrefInteger("numberofdecks", w.numberofdecks);
    SetPrefInteger("pNewCardPercentage", w.pNewCardPercentage);
    SetPrefInteger("pCashRegisterVolume", w.pCashRegisterVolume);
    SetPrefInteger("pDealCardVolume", w.pDealCardVolume);
    SetPrefInteger("pCoinsVolume", w.pCoinsVolume);
    SetPrefInteger("pShuffleCardsVolume", w.pShuffleCardsVolume);
    SetPrefInteger("pBlackJackSoundVolume", w.pBlackJackSoundVolume);
    SetPrefInteger("MeBackColorRed", w.backColor().red);
    SetPrefInteger("MeBackColorGreen", w.backColor().green);
    SetPrefInteger("MeBackColorBlue", w.backColor().blue);
    SetPrefInteger("HighScoresSortedColumn", w.pHighScoresSortedColumn);
    SetPrefInteger("HighScoresSortedDirection", w.pHighScoresSortedDirection);

    SetPrefString("computername", App().mConvertToXMLValid(w.computername->text()));
    SetPrefString("pHighScoreColumnWidths", w.pHighScoreColumnWidths);
    SetPrefBoolean("doubletavrell", w.doubletavrell);
    SetPrefBoolean("fivecardcharlieon", w.fivecardcharlieon);
    SetPrefBoolean("computerstop", w.computerstop);
    SetPrefBoolean("showtotals", w.showtotals);
    SetPrefBoolean("autoversioncheck", w.autoversioncheck);
    SetPrefBoolean("cashregisterenabled", w.cashregisterenabled);
    SetPrefBoolean("shuffleenabled", w.shuffleenabled);
    SetPrefBoolean("coinsenabled", w.coinsenabled);
    SetPrefBoolean("playusingkeys", w.PlayUsingKeys);
    SetPrefBoolean("dealtwocomputercards", w.dealtwocomputercards);
    SetPrefBoolean("dealnewcardssound", w.dealnewcardssound);
    SetPrefBoolean("pBlackJackSoundPlay", w.pBlackJackSoundPlay);
    SetPrefBoolean("pOfferInsurance", w.pOfferInsurance);
    SetPrefBoolean("pHideShuffleWindow", w.pHideShuffleWindow);
    SetPrefBoolean("pDealerWinsIfBust", w.pDealerWinsIfBust);
    SetPrefBoolean("selfbackcolor", w.hasBackColor());
    SetPrefBoolean("walkedaway", w.walkedaway);
}

void writeHighScores(const Mainwin& w) {
    for (int n = 0; n < HighScoreRowCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        SetPrefInteger(rowKey("moneyreached", n), wholeNumber(w.moneyreached[i]));
        SetPrefString(rowKey("playerreached", n), App().mConvertToXMLValid(w.playerreached[i]));
        SetPrefString(rowKey("playerstarted", n), w.playerstarted[i]);
        SetPrefString(rowKey("playerdate", n), w.playerdate[i]);
        SetPrefString(rowKey("pNumberOfRoundsWon", n), w.pNumberOfRoundsWon[i]);
        SetPrefString(rowKey("pNumberOfRoundsLost", n), w.pNumberOfRoundsLost[i]);
    }
}

void writeSavedGame(const Mainwin& w) {
    SetPrefInteger("pTargetMoney", wholeNumber(w.pTargetMoney));
    SetPrefString("Compwin-text", w.Compwin->text());
    SetPrefString("playerwin-text", w.playerwin->text());
    SetPrefInteger("currentmoneyreached", wholeNumber(w.currentmoneyreached));
    SetPrefInteger("moneystartedon", wholeNumber(w.moneystartedon));
    SetPrefString("moneyamounttext", bankText(w));
}

}  // namespace

void repairSettings(Mainwin& w) {
    w.numberofdecks = oneOf(w.numberofdecks, {1, 2, 4, 6, 8}, DefaultDeckCount);
    w.pNewCardPercentage = within(w.pNewCardPercentage, 40, 90, DefaultRefillPercentage);
    for (int* volume : {&w.pCashRegisterVolume, &w.pDealCardVolume, &w.pCoinsVolume, &w.pShuffleCardsVolume,
                        &w.pBlackJackSoundVolume}) {
        *volume = within(*volume, 1, 5, DefaultVolume);
    }
    w.pWinningsAmount = within(w.pWinningsAmount, 0, 2, DefaultBonusChoice);
    w.computerplayto = within(w.computerplayto, 15, 20, DefaultDealerHardTotal);
    w.computerplaytosoft = within(w.computerplaytosoft, 15, 20, DefaultDealerSoftTotal);
    if (w.computerplaytosoft < w.computerplayto) w.computerplaytosoft = w.computerplayto;
}

void Mainwin::readpreferences() {
    InitPrefFile(SettingsFileName);
    newbanklevel = 1000;
    readSettings(*this);
    readHighScores(*this);
    if (!walkedaway) readSavedGame(*this);
    repairSettings(*this);
}

// The file is read again first, so that keys written by other versions, or
// a saved game this run does not rewrite, stay as they were.
void Mainwin::writetoprefsfile() {
    InitPrefFile(SettingsFileName);
    writeSettings(*this);
    writeHighScores(*this);
    if (!walkedaway) writeSavedGame(*this);
    SetPrefString("playername", App().mConvertToXMLValid(playername->text()));
    WritePrefFile();
}

}  // namespace tavrell
