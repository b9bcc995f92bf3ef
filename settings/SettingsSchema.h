// What the settings file and the older files may hold that the game cannot
// play with, and the repair both readers apply.
#pragma once

namespace tavrell {

class Mainwin;

// The settings file's name in the preferences folder.
inline constexpr const char* SettingsFileName = "com.hushgrove.tavrell";

// Brings the rules and volumes back to values the preferences could have
// set (a deck count of 3, a dealer standing on 30, a volume of 9), each to
// its default, and a soft standing total below the hard one up to it.
// Nothing else is touched.
void repairSettings(Mainwin& w);

}  // namespace tavrell
