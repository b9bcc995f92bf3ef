// Reading and writing the settings file: the settings and the high-score
// rows go by the settings table (settings/SettingsSchema.h), a game in
// progress by the code below.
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

#include <cstdint>
#include <string>

namespace tavrell {

namespace {

using namespace XMLPreferences;

std::string rowKey(const char* stem, int row) { return stem + tk::Str(row); }

// The bank as the file keeps it. While the label still counts toward the
// bank it shows an amount on the way; the game goes on from the bank itself.
std::string bankText(const Mainwin& w) {
    return bankCounting(w) ? bankLabelText(w.pTargetMoney) : w.moneyamount->text();
}

bool isPosition(const SettingField& field) {
    const auto* property = std::get_if<WindowProperty>(&field);
    return property && (*property == WindowProperty::Top || *property == WindowProperty::Left);
}

// Each setting is read with what the table holds as its default, so a key
// the file lacks leaves the table as it is.
void readSetting(Mainwin& w, const Setting& setting) {
    const SettingValue current = valueOf(w, setting.field);
    SettingValue read;
    if (const auto* number = std::get_if<std::int32_t>(&current)) {
        read = GetPrefInteger(setting.key, *number);
    } else if (const auto* flag = std::get_if<bool>(&current)) {
        read = GetPrefBoolean(setting.key, *flag);
    } else {
        read = GetPrefString(setting.key, std::get<std::string>(current));
    }
    // A stored position places the window; without one the window stays
    // unplaced, and the platform centres it.
    if (isPosition(setting.field) && !w.placed() && read == current) return;
    store(w, setting.field, read);
}

void readSettings(Mainwin& w) {
    for (const Setting& setting : settingsTable()) {
        if (!setting.readLast) readSetting(w, setting);
    }
    for (const Setting& setting : settingsTable()) {
        if (setting.readLast) readSetting(w, setting);
    }
}

void readHighScores(Mainwin& w) {
    for (int n = 0; n < HighScoreRowCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        for (const HighScoreColumn& column : highScoreColumns()) {
            const std::string key = rowKey(column.stem, n);
            if (const auto* money = std::get_if<std::array<double, 5> Mainwin::*>(&column.field)) {
                (w.**money)[i] = GetPrefInteger(key, tk::SaturatedInt32((w.**money)[i]));
            } else {
                std::string& text = (w.*std::get<std::array<std::string, 5> Mainwin::*>(column.field))[i];
                text = GetPrefString(key, text);
            }
        }
    }
}

void readSavedGame(Mainwin& w) {
    w.savedgameloaded = true;
    w.pTargetMoney = GetPrefInteger("pTargetMoney", tk::SaturatedInt32(w.pTargetMoney));
    w.Compwin->setText(GetPrefString("Compwin-text", w.Compwin->text()));
    w.playerwin->setText(GetPrefString("playerwin-text", w.playerwin->text()));
    w.currentmoneyreached = GetPrefInteger("currentmoneyreached", tk::SaturatedInt32(w.currentmoneyreached));
    w.moneystartedon = GetPrefInteger("moneystartedon", tk::SaturatedInt32(w.moneystartedon));
    w.moneyamount->setText(GetPrefString("moneyamounttext", "Bank: $0"));
    w.playername->setText(GetPrefString("playername", w.playername->text()));
    w.playerwintext->setText(w.playername->text());
    // The bank comes back with its cents from the label.
    w.pTargetMoney = bankOnLabel(w);
}

void writeSetting(const Mainwin& w, const Setting& setting) {
    SettingValue value = valueOf(w, setting.field);
    if (setting.written == Written::AsThisVersion) value = CurrentVersionNumber;
    if (setting.written == Written::AsName) value = App().mConvertToXMLValid(std::get<std::string>(value));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        SetPrefInteger(setting.key, *number);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        SetPrefBoolean(setting.key, *flag);
    } else {
        SetPrefString(setting.key, std::get<std::string>(value));
    }
}

void writeHighScores(const Mainwin& w) {
    for (int n = 0; n < HighScoreRowCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        for (const HighScoreColumn& column : highScoreColumns()) {
            const std::string key = rowKey(column.stem, n);
            if (const auto* money = std::get_if<std::array<double, 5> Mainwin::*>(&column.field)) {
                SetPrefInteger(key, tk::SaturatedInt32((w.**money)[i]));
            } else {
                const std::string& text = (w.*std::get<std::array<std::string, 5> Mainwin::*>(column.field))[i];
                SetPrefString(key, column.isName ? App().mConvertToXMLValid(text) : text);
            }
        }
    }
}

void writeSavedGame(const Mainwin& w) {
    SetPrefInteger("pTargetMoney", tk::SaturatedInt32(w.pTargetMoney));
    SetPrefString("Compwin-text", w.Compwin->text());
    SetPrefString("playerwin-text", w.playerwin->text());
    SetPrefInteger("currentmoneyreached", tk::SaturatedInt32(w.currentmoneyreached));
    SetPrefInteger("moneystartedon", tk::SaturatedInt32(w.moneystartedon));
    SetPrefString("moneyamounttext", bankText(w));
}

}  // namespace

void Mainwin::readpreferences() {
    InitPrefFile(SettingsFileName);
    newbanklevel = std::get<int>(settingOf(&Mainwin::newbanklevel).byDefault);
    readSettings(*this);
    readHighScores(*this);
    if (!walkedaway) readSavedGame(*this);
    repairSettings(*this);
}

// The file is read again first, so that keys written by other versions, or
// a saved game this run does not rewrite, stay as they were.
void Mainwin::writetoprefsfile() {
    InitPrefFile(SettingsFileName);
    for (const Setting& setting : settingsTable()) writeSetting(*this, setting);
    writeHighScores(*this);
    if (!walkedaway) writeSavedGame(*this);
    SetPrefString("playername", App().mConvertToXMLValid(playername->text()));
    WritePrefFile();
}

}  // namespace tavrell
