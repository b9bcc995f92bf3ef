// The rows of the settings table, and the few rules that read them: how a
// setting's value is taken from the table and put back, the defaults the
// table opens with, and the repair of values the game cannot play with.
#include "settings/SettingsSchema.h"

#include "table/Mainwin.h"
#include "toolkit/Numbers.h"

#include <algorithm>
#include <stdexcept>

namespace tavrell {

namespace {

using W = Mainwin;
using enum OldText;

// Both dealer rows share this range, so a stored total it does not allow is set back by repair to
// that row's own default, 17 for computerplayto and 18 for computerplaytosoft.
constexpr auto DealerTotals = within(15, 20);
constexpr auto Volumes = within(1, 5);
// The only deck counts allowed; allows looks the stored number up in this list, so a file holding
// 3 decks is put back to the default of 2.
constexpr int DeckCounts[] = {1, 2, 4, 6, 8};

// In the order writetoprefsfile writes them.
constexpr Setting Settings[] = {
    {"versionnumberlastused", &W::pVersionLastUsed, {}, {}, 0, None, Written::AsThisVersion},
    {"DoNotShowReminder", &W::pDoNotShowReminder},
    {"computerplayto", &W::computerplayto, 17, DealerTotals, 1000, Integer},
    {"computerplaytosoft", &W::computerplaytosoft, 18, DealerTotals, 1001, Integer},
    {"self-top", WindowProperty::Top, {}, {}, 3002, Integer},
    {"self-left", WindowProperty::Left, {}, {}, 3001, Integer},
    {"newbanklevel", &W::newbanklevel, 1000, {}, 3003, StartingBank},
    {"pWinningsAmount", &W::pWinningsAmount, 0, within(0, 2), 3004, Integer},
    {"numberofdecks", &W::numberofdecks, 2, oneOf(DeckCounts), 3005, PositiveInteger},
    {"pNewCardPercentage", &W::pNewCardPercentage, 50, within(40, 90), 3006, PositiveInteger},
    {"pCashRegisterVolume", &W::pCashRegisterVolume, 5, Volumes, 3007, PositiveInteger},
    {"pDealCardVolume", &W::pDealCardVolume, 5, Volumes, 3008, PositiveInteger},
    {"pCoinsVolume", &W::pCoinsVolume, 5, Volumes, 3009, PositiveInteger},
    {"pShuffleCardsVolume", &W::pShuffleCardsVolume, 5, Volumes, 3010, PositiveInteger},
    {"pBlackJackSoundVolume", &W::pBlackJackSoundVolume, 5, Volumes, 3011, PositiveInteger},
    {"MeBackColorRed", WindowProperty::Red, {}, {}, 3014, ColourComponent},
    {"MeBackColorGreen", WindowProperty::Green, {}, {}, 3015, ColourComponent},
    {"MeBackColorBlue", WindowProperty::Blue, {}, {}, 3016, ColourComponent},
    {"HighScoresSortedColumn", &W::pHighScoresSortedColumn, 3, {}, 0, None, Written::AsItIs, true},
    {"HighScoresSortedDirection", &W::pHighScoresSortedDirection, 1, {}, 0, None, Written::AsItIs, true},
    {"computername", &W::computername, {}, {}, 1002, Name, Written::AsName},
    {"pHighScoreColumnWidths", &W::pHighScoreColumnWidths, {}, {}, 3012, Text},
    {"doubletavrell", &W::doubletavrell, true, {}, 1003, Flag},
    {"fivecardcharlieon", &W::fivecardcharlieon, false, {}, 1004, Flag},
    {"computerstop", &W::computerstop, true, {}, 1005, Flag},
    {"showtotals", &W::showtotals, true, {}, 1006, Flag},
    {"autoversioncheck", &W::autoversioncheck, false, {}, 1007, Flag},
    {"cashregisterenabled", &W::cashregisterenabled, true, {}, 1008, Flag},
    {"shuffleenabled", &W::shuffleenabled, true, {}, 1009, Flag},
    {"coinsenabled", &W::coinsenabled, true, {}, 1010, Flag},
    {"playusingkeys", &W::PlayUsingKeys, true, {}, 1011, Flag},
    {"dealtwocomputercards", &W::dealtwocomputercards, false, {}, 1012, Flag},
    {"dealnewcardssound", &W::dealnewcardssound, true, {}, 1013, Flag},
    {"pBlackJackSoundPlay", &W::pBlackJackSoundPlay, true, {}, 1017, Flag},
    {"pOfferInsurance", &W::pOfferInsurance, true, {}, 1014, Flag},
    {"pHideShuffleWindow", &W::pHideShuffleWindow, false, {}, 1015, Flag},
    {"pDealerWinsIfBust", &W::pDealerWinsIfBust, false, {}, 1016, Flag},
    {"selfbackcolor", WindowProperty::HasBackColor, {}, {}, 3013, ColourSwitch},
    {"walkedaway", &W::walkedaway, true},
};

// Each row's key is the stem followed by the row number, as in "moneyreached0"; the flag marks the
// one column that is passed through mConvertToXMLValid when it is written.
constexpr HighScoreColumn Columns[] = {
    {"moneyreached", &W::moneyreached, false, 4500},
    {"playerreached", &W::playerreached, true, 5500},
    {"playerstarted", &W::playerstarted, false, 6500},
    {"playerdate", &W::playerdate, false, 7500},
    {"pNumberOfRoundsWon", &W::pNumberOfRoundsWon, false, 8500},
    {"pNumberOfRoundsLost", &W::pNumberOfRoundsLost, false, 9500},
};

// The value of a window property as the file keeps it.
SettingValue propertyOf(const Mainwin& w, WindowProperty property) {
    // Position and colour live on the window, not in a member, so they are read through its
    // accessors. The colour comes apart into three integer rows, and HasBackColor is the one
    // property held as a flag.
    switch (property) {
    case WindowProperty::Top: return w.top();
    case WindowProperty::Left: return w.left();
    case WindowProperty::Red: return w.backColor().red;
    case WindowProperty::Green: return w.backColor().green;
    case WindowProperty::Blue: return w.backColor().blue;
    case WindowProperty::HasBackColor: return w.hasBackColor();
    }
    // Reached only with a value outside the enumerators, and gives the variant's default value.
    return {};
}

void storeProperty(Mainwin& w, WindowProperty property, const SettingValue& value) {
    // HasBackColor is handled first because its value holds a bool, and the std::get<std::int32_t>
    // below would throw for it.
    if (property == WindowProperty::HasBackColor) {
        w.setHasBackColor(std::get<bool>(value));
        return;
    }
    const int number = std::get<std::int32_t>(value);
    // A component changes a copy of the current colour, which is then set back whole, so the other
    // two components are kept. Top and Left return before that point.
    tk::Color colour = w.backColor();
    switch (property) {
    case WindowProperty::Top: w.setTop(number); return;
    case WindowProperty::Left: w.setLeft(number); return;
    case WindowProperty::Red: colour.red = number; break;
    case WindowProperty::Green: colour.green = number; break;
    case WindowProperty::Blue: colour.blue = number; break;
    // Already handled above; listed so that the switch covers every enumerator.
    case WindowProperty::HasBackColor: return;
    }
    w.setBackColor(colour);
}

// Only the rules and volumes have a range; the rest cannot be repaired.
void repair(Mainwin& w, const Setting& setting) {
    // Skipping Any rows first matters: every ranged row must point at an int member with an int
    // default, or the std::get calls below throw.
    if (setting.range.kind == SettingRange::Any) return;
    int& value = w.*std::get<int Mainwin::*>(setting.field);
    // For example, a stored pNewCardPercentage of 95 lies outside 40 to 90 and becomes 50.
    if (!setting.range.allows(value)) value = std::get<int>(setting.byDefault);
}

}  // namespace

bool SettingRange::allows(int value) const {
    switch (kind) {
    case Any: return true;
    case Within: return value >= lowest && value <= highest;
    // A OneOf range allows a value only when it appears in choices.
    case OneOf: return std::ranges::find(choices, value) != choices.end();
    }
    // Reached only with a kind outside the enumerators, which allows nothing.
    return false;
}

std::span<const Setting> settingsTable() { return Settings; }

std::span<const HighScoreColumn> highScoreColumns() { return Columns; }

// A linear search comparing whole field variants. A field that no row holds is a programming
// error, so it throws rather than returning some other row.
const Setting& settingOf(const SettingField& field) {
    for (const Setting& setting : Settings) {
        if (setting.field == field) return setting;
    }
    throw std::logic_error("a field that is no setting");
}

// Each kind of field is turned into the variant the file keeps. A double member goes out through
// tk::SaturatedInt32 as a whole number, and a static text gives its label text.
SettingValue valueOf(const Mainwin& w, const SettingField& field) {
    if (const auto* f = std::get_if<int Mainwin::*>(&field)) return std::int32_t{w.**f};
    if (const auto* f = std::get_if<bool Mainwin::*>(&field)) return w.**f;
    if (const auto* f = std::get_if<double Mainwin::*>(&field)) return tk::SaturatedInt32(w.**f);
    if (const auto* f = std::get_if<std::string Mainwin::*>(&field)) return w.**f;
    if (const auto* f = std::get_if<tk::StaticText* Mainwin::*>(&field)) return (w.**f)->text();
    return propertyOf(w, std::get<WindowProperty>(field));
}

// The value must hold the alternative valueOf gives for the same field, or std::get throws. A
// double member gets a whole number back, so any cents it had are gone.
void store(Mainwin& w, const SettingField& field, const SettingValue& value) {
    if (const auto* f = std::get_if<int Mainwin::*>(&field)) w.**f = std::get<std::int32_t>(value);
    else if (const auto* f = std::get_if<bool Mainwin::*>(&field)) w.**f = std::get<bool>(value);
    else if (const auto* f = std::get_if<double Mainwin::*>(&field)) w.**f = std::get<std::int32_t>(value);
    else if (const auto* f = std::get_if<std::string Mainwin::*>(&field)) w.**f = std::get<std::string>(value);
    else if (const auto* f = std::get_if<tk::StaticText* Mainwin::*>(&field)) (w.**f)->setText(std::get<std::string>(value));
    else storeProperty(w, std::get<WindowProperty>(field), value);
}

// Only non-zero numbers and true flags are stored. A row whose default is 0, false or empty keeps
// what the table already holds: pWinningsAmount (0) and fivecardcharlieon (false) are left as they
// are.
void setDefaultSettings(Mainwin& w) {
    for (const Setting& setting : Settings) {
        if (const auto* number = std::get_if<int>(&setting.byDefault); number && *number != 0) {
            store(w, setting.field, std::int32_t{*number});
        } else if (const auto* flag = std::get_if<bool>(&setting.byDefault); flag && *flag) {
            store(w, setting.field, true);
        }
    }
}

// The ranges are enforced first, so the soft total that is raised is already within 15 to 20. For
// example, hard 19 and soft 18 end as soft 19.
void repairSettings(Mainwin& w) {
    for (const Setting& setting : Settings) repair(w, setting);
    // The dealer never stops on a soft total below the hard one it stands on.
    if (w.computerplaytosoft < w.computerplayto) w.computerplaytosoft = w.computerplayto;
}

}  // namespace tavrell
