// Takes over what the older Mac version of the game kept: its settings, its
// high-score table and the game in progress, stored as numbered 'STR '
// resources in two files of the preferences folder. The files are only ever
// read. The import runs while there is no settings file; the first close of
// the table writes one, and from then on these files are left alone.
#include "table/Mainwin.h"
#include "table/RoundSteps.h"

#include "settings/ResourceForkFile.h"
#include "settings/SettingsSchema.h"
#include "shell/app.h"
#include "toolkit/Numbers.h"
#include "toolkit/Text.h"
#include "toolkit/Utf8.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tavrell {

namespace {

constexpr const char* OldSettingsFileName = "Tavrell Preferences";
constexpr const char* OldSavedGameFileName = "Tavrell Saved Game";
constexpr std::string_view TextResource = "STR ";
// A starting bank of 0 is no game to start; the old version meant its default.
constexpr double DefaultStartingBank = 1000;
// Files written before this version of the old program kept no table colour.
constexpr double FirstVersionWithColour = 250;

// Where the older settings file keeps what. Ids that stand for one thing
// each; the flags and whole numbers are in the tables below.
namespace SettingsId {
constexpr int FileVersion = 1;
constexpr int DealerName = 1002;
constexpr int Left = 3001;
constexpr int Top = 3002;
constexpr int StartingBank = 3003;
constexpr int ColumnWidths = 3012;
constexpr int OwnColourOn = 3013;
constexpr int Red = 3014;
constexpr int Green = 3015;
constexpr int Blue = 3016;
// Row r of the high-score table is at these ids plus r.
constexpr int Reached = 4500;
constexpr int Name = 5500;
constexpr int Started = 6500;
constexpr int Date = 7500;
constexpr int Won = 8500;
constexpr int Lost = 9500;
}  // namespace SettingsId

namespace SavedGameId {
constexpr int Bank = 100;
constexpr int DealerRoundsWon = 101;
constexpr int PlayerRoundsWon = 102;
// 103 held something the game no longer needs.
constexpr int PlayerName = 104;
constexpr int HighestBank = 105;
constexpr int StartingBank = 106;
}  // namespace SavedGameId

// A flag is the word "True" or "False" in any letter case. Any other text,
// the empty one of a missing resource included, gives the old version's own
// default for that flag.
struct FlagRow {
    int id;
    bool Mainwin::*field;
    bool whenNeitherWord;
};

constexpr FlagRow Flags[] = {
    {1003, &Mainwin::doubletavrell, true},
    {1004, &Mainwin::fivecardcharlieon, false},
    {1005, &Mainwin::computerstop, true},
    {1006, &Mainwin::showtotals, true},
    {1007, &Mainwin::autoversioncheck, false},
    {1008, &Mainwin::cashregisterenabled, true},
    {1009, &Mainwin::shuffleenabled, true},
    {1010, &Mainwin::coinsenabled, true},
    {1011, &Mainwin::PlayUsingKeys, true},
    {1012, &Mainwin::dealtwocomputercards, false},
    {1013, &Mainwin::dealnewcardssound, true},
    {1014, &Mainwin::pOfferInsurance, true},
    {1015, &Mainwin::pHideShuffleWindow, false},
    {1016, &Mainwin::pDealerWinsIfBust, false},
    {1017, &Mainwin::pBlackJackSoundPlay, true},
};

// Whole numbers. A deck count, refill share or volume of 0 or less is none
// the game can play with, so the default stays.
struct IntegerRow {
    int id;
    int Mainwin::*field;
    bool onlyAboveZero;
};

constexpr IntegerRow Integers[] = {
    {1000, &Mainwin::computerplayto, false},
    {1001, &Mainwin::computerplaytosoft, false},
    {3004, &Mainwin::pWinningsAmount, false},
    {3005, &Mainwin::numberofdecks, true},
    {3006, &Mainwin::pNewCardPercentage, true},
    {3007, &Mainwin::pCashRegisterVolume, true},
    {3008, &Mainwin::pDealCardVolume, true},
    {3009, &Mainwin::pCoinsVolume, true},
    {3010, &Mainwin::pShuffleCardsVolume, true},
    {3011, &Mainwin::pBlackJackSoundVolume, true},
};

// Texts that are not names (dates, counters, amounts, column widths) go onto
// labels and into the settings file as they are, so a control character or a
// character XML cannot hold becomes a space here, as it would in a name.
std::string cleanedText(std::string_view text) {
    auto characters = tk::decodeUtf8(text);
    for (auto& c : characters) {
        if (c < 32 || c == 0xFFFE || c == 0xFFFF) c = U' ';
    }
    return tk::encodeUtf8(characters);
}

// The conversions, each taking the resource of that id whole. A missing
// resource reads as the empty text and converts like one.
std::string textOf(const ResourceFork& fork, int id) { return cleanedText(fork.GetResource(TextResource, id)); }
std::string nameOf(const ResourceFork& fork, int id) {
    return App().mConvertToXMLValid(fork.GetResource(TextResource, id));
}
double numberOf(const ResourceFork& fork, int id) { return tk::Val(fork.GetResource(TextResource, id)); }
int integerOf(const ResourceFork& fork, int id) { return tk::SaturatedInt32(numberOf(fork, id)); }

bool flagOf(const ResourceFork& fork, int id, bool whenNeitherWord) {
    const auto text = fork.GetResource(TextResource, id);
    if (tk::equalsIgnoringAsciiCase(text, "True")) return true;
    if (tk::equalsIgnoringAsciiCase(text, "False")) return false;
    return whenNeitherWord;
}

int colourComponentOf(const ResourceFork& fork, int id) { return std::clamp(integerOf(fork, id), 0, 255); }

// The bank that New Game starts with, in whole cents so that the bank and its
// label agree from the first game on.
double startingBankOf(const ResourceFork& fork) {
    const double bank = tk::RoundToCents(numberOf(fork, SettingsId::StartingBank));
    return bank == 0 ? DefaultStartingBank : bank;
}

void readSettings(Mainwin& w, const ResourceFork& fork) {
    for (const auto& row : Integers) {
        const int value = integerOf(fork, row.id);
        if (!row.onlyAboveZero || value > 0) w.*row.field = value;
    }
    w.computername->setText(nameOf(fork, SettingsId::DealerName));
    w.computerwintext->setText(w.computername->text());
    for (const auto& row : Flags) w.*row.field = flagOf(fork, row.id, row.whenNeitherWord);
    w.setLeft(integerOf(fork, SettingsId::Left));
    w.setTop(integerOf(fork, SettingsId::Top));
    w.newbanklevel = startingBankOf(fork);
    w.pHighScoreColumnWidths = textOf(fork, SettingsId::ColumnWidths);
}

// The colour is taken even while it is switched off, so that switching it on
// in the preferences brings back the colour the player had chosen.
void readTableColour(Mainwin& w, const ResourceFork& fork) {
    if (numberOf(fork, SettingsId::FileVersion) < FirstVersionWithColour) return;
    w.setHasBackColor(flagOf(fork, SettingsId::OwnColourOn, false));
    w.setBackColor({colourComponentOf(fork, SettingsId::Red), colourComponentOf(fork, SettingsId::Green),
                    colourComponentOf(fork, SettingsId::Blue)});
}

// Row r of the file is row r of the table, as it stands: the old version kept
// the rows in rank order already.
void readHighScores(Mainwin& w, const ResourceFork& fork) {
    for (int r = 0; r < static_cast<int>(w.moneyreached.size()); ++r) {
        const auto i = static_cast<std::size_t>(r);
        w.moneyreached[i] = numberOf(fork, SettingsId::Reached + r);
        w.playerreached[i] = nameOf(fork, SettingsId::Name + r);
        w.playerstarted[i] = textOf(fork, SettingsId::Started + r);
        w.playerdate[i] = textOf(fork, SettingsId::Date + r);
        w.pNumberOfRoundsWon[i] = textOf(fork, SettingsId::Won + r);
        w.pNumberOfRoundsLost[i] = textOf(fork, SettingsId::Lost + r);
    }
}

// The bank is read back from its label, so it holds exactly the amount the
// player sees, in whole cents.
void restoreSavedGame(Mainwin& w, const ResourceFork& fork) {
    w.savedgameloaded = true;
    w.moneyamount->setText(bankLabelText(numberOf(fork, SavedGameId::Bank)));
    w.pTargetMoney = bankOnLabel(w);
    w.Compwin->setText(textOf(fork, SavedGameId::DealerRoundsWon));
    w.playerwin->setText(textOf(fork, SavedGameId::PlayerRoundsWon));
    w.playername->setText(nameOf(fork, SavedGameId::PlayerName));
    w.currentmoneyreached = numberOf(fork, SavedGameId::HighestBank);
    const double started = numberOf(fork, SavedGameId::StartingBank);
    w.moneystartedon = started == 0 ? DefaultStartingBank : started;
    w.playerwintext->setText(w.playername->text());
}

}  // namespace

void Mainwin::mReadOldPreferences() {
    newbanklevel = DefaultStartingBank;
    // A file whose resources cannot be opened counts as no file at all.
    const auto fork = OpenResourceFork(App().platform().preferencesFolder(), OldSettingsFileName);
    preferencesread = fork.has_value();
    if (!fork) return;
    readSettings(*this, *fork);
    readTableColour(*this, *fork);
    readHighScores(*this, *fork);
    // The old version checked nothing it stored, so its file can hold rules
    // this game cannot play by.
    repairSettings(*this);
}

void Mainwin::mLookForOldSavedGame() {
    const auto folder = App().platform().preferencesFolder();
    if (!itemExists(folder, OldSavedGameFileName)) {
        savedgameloaded = false;
    } else if (const auto fork = OpenResourceFork(folder, OldSavedGameFileName)) {
        restoreSavedGame(*this, *fork);
    }
    // A game with nothing in the bank cannot go on; New Game starts afresh.
    if (pTargetMoney == 0) savedgameloaded = false;
}

}  // namespace tavrell
