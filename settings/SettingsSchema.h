// The settings of the table window as one table: for each setting the key
// the settings file keeps it under, where it lives on the table, its
// default, the values the game can play with, and where the older Mac
// version kept it. The rows are in SettingsSchema.cpp. The defaults set when
// the table opens, the reading and writing of the settings file
// (readpreferences, writetoprefsfile, in SettingsFile.cpp), the repair of
// values out of range and the import of the older files all walk the rows,
// so the reader and the writer cannot drift apart.
//
// A new setting takes its field on the table and one row here; that is all
// the file, the defaults, the repair and the import need. The preferences
// window keeps its own controls: a setting it shows also takes a control in
// dialogs/Prefswin and that control's line in the window's lists there (a
// check box for a flag in FlagBoxes, a slider for a volume in VolumeSliders),
// or, for any other control, a filling at open and a line in Okay's
// write-back of its own.
//
// The high-score rows are a second, smaller table of the same kind. The
// saved game is not a setting and keeps its own code in SettingsFile.cpp.
#pragma once

#include "toolkit/StaticText.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace tavrell {

class Mainwin;

// The settings file's name in the preferences folder.
inline constexpr const char* SettingsFileName = "com.hushgrove.tavrell";

// The window's own properties that are settings.
enum class WindowProperty { Top, Left, Red, Green, Blue, HasBackColor };

// Where a setting lives on the table: a field, a label's text or a property
// of the window. Its kind gives the setting's type in the file: whole
// numbers (money among them, its cents dropped) are Integers, flags
// Booleans, texts Strings.
using SettingField = std::variant<int Mainwin::*, bool Mainwin::*, double Mainwin::*, std::string Mainwin::*,
                                  tk::StaticText* Mainwin::*, WindowProperty>;

// A setting's value as the file keeps it.
using SettingValue = std::variant<std::int32_t, bool, std::string>;

// The values the game can play with; anything else falls back to the
// setting's default.
struct SettingRange {
    enum Kind { Any, Within, OneOf };
    Kind kind = Any;
    int lowest = 0;
    int highest = 0;
    // OneOf: the choices, exactly as many as the list that was given, so a
    // short list cannot make a choice of a value nobody listed.
    std::span<const int> choices = {};

    bool allows(int value) const;
};

constexpr SettingRange within(int lowest, int highest) { return {SettingRange::Within, lowest, highest, {}}; }
// The list must outlive the row: name an array of static storage.
constexpr SettingRange oneOf(std::span<const int> choices) { return {SettingRange::OneOf, 0, 0, choices}; }

// How the older version's text for a setting becomes its value.
enum class OldText {
    None,              // the older version did not keep it
    Integer,           // the whole number the text begins with
    PositiveInteger,   // the same, kept only when above 0
    Flag,              // "True" or "False" in any letter case; else the default
    Name,              // cleaned like every name
    Text,              // control characters become spaces
    StartingBank,      // a number in whole cents; 0 means the default
    ColourComponent,   // 0 to 255; only in files of version 250 and later
    ColourSwitch,      // a flag; only in files of version 250 and later
};

// What goes into the file beside the value itself.
enum class Written {
    AsItIs,
    AsName,          // cleaned like every name on its way out
    AsThisVersion,   // this program's version number, whatever the field holds
};

struct Setting {
    const char* key;
    SettingField field;
    // Set when the table opens; a new table already holds 0, False and
    // empty texts, so only other defaults are set. Also what a value out of
    // range and a flag the older file does not spell out fall back to.
    std::variant<std::monostate, int, bool> byDefault = {};
    SettingRange range = {};
    int oldId = 0;
    OldText oldText = OldText::None;
    Written written = Written::AsItIs;
    // The high-score list's sort order has always been read after the other
    // settings, though written among the numbers.
    bool readLast = false;
};

// Every setting, in the order writetoprefsfile writes them.
std::span<const Setting> settingsTable();

// The setting kept there; asking for anything that is not a setting is a
// fault of the program.
const Setting& settingOf(const SettingField& field);

// One column of the high-score table: five keys, the stem followed by the
// row number, and five resources of the older file from oldIdBase on.
struct HighScoreColumn {
    const char* stem;
    std::variant<std::array<double, 5> Mainwin::*, std::array<std::string, 5> Mainwin::*> field;
    bool isName;   // written and imported as a name
    int oldIdBase;
};

std::span<const HighScoreColumn> highScoreColumns();

// The setting's value on the table, as the file keeps it; and the value put
// back onto the table.
SettingValue valueOf(const Mainwin& w, const SettingField& field);
void store(Mainwin& w, const SettingField& field, const SettingValue& value);

// Sets the defaults the table opens with.
void setDefaultSettings(Mainwin& w);

// Brings the rules and volumes back to values the preferences could have
// set (a deck count of 3, a dealer standing on 30, a volume of 9), each to
// its default, and a soft standing total below the hard one up to it.
// Nothing else is touched.
void repairSettings(Mainwin& w);

}  // namespace tavrell
