// The settings store: one dictionary of typed settings bound to one file in
// the user's preferences folder.
//
// A caller binds the store to a file with InitPrefFile, reads and sets any
// number of keys, and writes the whole dictionary back with WritePrefFile;
// nothing reaches the file any other way. Reads take a default, which also
// names the type wanted; a key whose stored value has another type keeps its
// value, and the player is told. A mishap is shown in a message box and the
// call goes on; no error reaches the caller. Each kind of message is shown
// at most once from one bind to the next, whichever key raised it, so the
// player hears of a problem once while the table opens and once while it
// closes.
//
// The dictionary and its file belong to the running application: each
// application starts unbound, and what one binds goes with it.
#pragma once

#include "settings/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavrell::XMLPreferences {

// Binds the store to the file of that name in the preferences folder (made,
// with its parents, when missing) and reads the file unless it is absent. A
// name that cannot even be looked at (a loop of links, say) is a file that
// cannot be read. An empty name changes nothing.
void InitPrefFile(const std::string& name);

std::string GetPrefString(const std::string& key, const std::string& defaultValue);
std::int32_t GetPrefInteger(const std::string& key, std::int32_t defaultValue);
bool GetPrefBoolean(const std::string& key, bool defaultValue);

void SetPrefString(const std::string& key, const std::string& value);
void SetPrefInteger(const std::string& key, std::int32_t value);
void SetPrefBoolean(const std::string& key, bool value);

// Writes the dictionary over the bound file. The old file stays whole when
// the write fails. Once a bind could not read the file, whatever stands there
// at the next write is first kept beside it, even if a later bind read it
// fine: under its name with ".bad" added, or ".bad-2", ".bad-3" ... when an
// earlier copy holds that name. No copy is ever replaced; when none can be
// made, the file is not replaced either.
void WritePrefFile();

// True, after telling the player (once per bind), while the store is
// unbound.
bool NotInitialized();
void ErrorInitMsg();
// True when the key is absent or holds a value of the same type as `value`;
// otherwise tells the player (once per bind) and gives false.
bool RightType(const std::string& key, const PlistValue& value);

// The running application's settings and the file they are bound to; null
// until the first bind that could name the file.
const Dictionary* prefs();
const std::filesystem::path* prefFile();

}  // namespace tavrell::XMLPreferences
