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

// The older settings file keeps its version number here; every setting and
// high-score column names its own id in the settings table.
constexpr int FileVersionId = 1;

namespace SavedGameId {
constexpr int Bank = 100;
constexpr int DealerRoundsWon = 101;
constexpr int PlayerRoundsWon = 102;
// 103 held something the game no longer needs.
constexpr int PlayerName = 104;
constexpr int HighestBank = 105;
constexpr int StartingBank = 106;
}  // namespace SavedGameId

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

// The bank that New Game starts with, in whole cents so that the bank and its
// label agree from the first game on. A starting bank of 0 is no game to
// start; the old version meant its default.
double startingBankOf(const ResourceFork& fork, int id, int byDefault) {
    const double bank = tk::RoundToCents(numberOf(fork, id));
    return bank == 0 ? byDefault : bank;
}

// A flag the text does not spell out takes the setting's default, as the
// old version did.
bool defaultFlag(const Setting& setting) {
    const auto* flag = std::get_if<bool>(&setting.byDefault);
    return flag && *flag;
}

void importSetting(Mainwin& w, const ResourceFork& fork, const Setting& setting, bool fileHasColour) {
    const int id = setting.oldId;
    switch (setting.oldText) {
    case OldText::None: return;
    case OldText::Integer: store(w, setting.field, integerOf(fork, id)); return;
    case OldText::PositiveInteger:
        // A deck count, refill share or volume of 0 or less is none the game
        // can play with, so the default stays.
        if (const int value = integerOf(fork, id); value > 0) store(w, setting.field, value);
        return;
    case OldText::Flag: store(w, setting.field, flagOf(fork, id, defaultFlag(setting))); return;
    case OldText::Name: store(w, setting.field, nameOf(fork, id)); return;
    case OldText::Text: store(w, setting.field, textOf(fork, id)); return;
    case OldText::StartingBank:
        w.*std::get<double Mainwin::*>(setting.field) = startingBankOf(fork, id, std::get<int>(setting.byDefault));
        return;
    // The colour is taken even while it is switched off, so that switching
    // it on in the preferences brings back the colour the player had chosen.
    case OldText::ColourComponent:
        if (fileHasColour) store(w, setting.field, std::clamp(integerOf(fork, id), 0, 255));
        return;
    case OldText::ColourSwitch:
        if (fileHasColour) store(w, setting.field, flagOf(fork, id, defaultFlag(setting)));
        return;
    }
}

void readSettings(Mainwin& w, const ResourceFork& fork) {
    const bool fileHasColour = numberOf(fork, FileVersionId) >= FirstVersionWithColour;
    for (const Setting& setting : settingsTable()) importSetting(w, fork, setting, fileHasColour);
    w.computerwintext->setText(w.computername->text());
}

// Row r of the file is row r of the table, as it stands: the old version kept
// the rows in rank order already.
void readHighScores(Mainwin& w, const ResourceFork& fork) {
    for (int r = 0; r < static_cast<int>(w.moneyreached.size()); ++r) {
        const auto i = static_cast<std::size_t>(r);
        for (const HighScoreColumn& column : highScoreColumns()) {
            const int id = column.oldIdBase + r;
            if (const auto* money = std::get_if<std::array<double, 5> Mainwin::*>(&column.field)) {
                (w.**money)[i] = numberOf(fork, id);
            } else {
                (w.*std::get<std::array<std::string, 5> Mainwin::*>(column.field))[i] =
                    column.isName ? nameOf(fork, id) : textOf(fork, id);
            }
        }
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
    newbanklevel = std::get<int>(settingOf(&Mainwin::newbanklevel).byDefault);
    // A file whose resources cannot be opened counts as no file at all.
    const auto fork = OpenResourceFork(App().platform().preferencesFolder(), OldSettingsFileName);
    preferencesread = fork.has_value();
    if (!fork) return;
    readSettings(*this, *fork);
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
