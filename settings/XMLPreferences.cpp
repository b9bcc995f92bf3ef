// The settings store: the binding to the file, the type guard and what the
// player is told when something goes wrong.
#include "settings/XMLPreferences.h"

#include "settings/PropertyList.h"
#include "settings/RegularFile.h"
#include "toolkit/Application.h"

#include <memory>
#include <optional>
#include <set>
#include <system_error>

namespace tavrell::XMLPreferences {

namespace {

constexpr const char* NoItemMessage = "An error occurred whilst reading or creating the Settings file.";
constexpr const char* UnreadableMessage = "An error occurred when reading or creating the Settings file.";
constexpr const char* NotInitializedMessage =
    "Error Creating Preferences File!!!\n\nYou must call InitPrefFile() to initialize the preferences first!";
constexpr const char* WrongTypeMessage = "Preferences Error!\n\nThis Key does not match the assigned Type!\nKey: ";
constexpr const char* SavingMessage = "An error occurred whilst saving to the Settings file.";

// What the player can be told. Each is told at most once between one bind
// and the next, that is once while the table opens and once while it closes,
// however many keys run into it: a settings folder that cannot be used would
// otherwise raise one box per key.
enum class Message { NoItem, Unreadable, NotInitialized, WrongType, Saving };

// A file that could not be read is kept under its own name with this added,
// and a number after it when an earlier copy holds that name already: ".bad",
// ".bad-2", ".bad-3" and so on. Past the last number nothing more is kept, and
// the file is not replaced either.
constexpr const char* UnreadableSuffix = ".bad";
constexpr int MostKeptCopies = 100;

struct Store {
    // Both set together, at a bind whose file could be named.
    std::unique_ptr<Dictionary> prefs;
    std::optional<std::filesystem::path> prefFile;
    // A file some bind could not read, until whatever stands at its name has
    // been kept or replaced. It may have been the player's only copy of their
    // settings and game, perhaps caught half rewritten or briefly locked away;
    // a later bind that reads it fine does not make it safe to write the
    // defaults the game ran on over it.
    std::optional<std::filesystem::path> unreadFile;
    // Told since the last bind.
    std::set<Message> told;
};

Store& theStore() { return tk::Application::current().state<Store>(); }

// Messages come without a beep.
void tell(Message message, const std::string& text) {
    if (!theStore().told.insert(message).second) return;
    tk::Application::current().platform().messageBox(text);
}

// The named item in the preferences folder, the folder made when missing;
// nothing when there is no folder to be had.
std::optional<std::filesystem::path> preferencesItem(const std::string& name) {
    const auto folder = tk::Application::current().platform().preferencesFolder();
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder / name;
}

// False when a file that could not be read is still there and could not be
// kept. Only a regular file is copied; whatever else stands there is not
// replaced either, and the save fails on its own.
bool keepUnreadFile(Store& store) {
    if (store.unreadFile != store.prefFile) return true;
    switch (keepCopyBeside(*store.prefFile, UnreadableSuffix, MostKeptCopies)) {
    case Keeping::Kept: store.unreadFile.reset(); return true;
    case Keeping::NothingThere: return true;
    case Keeping::Failed: return false;
    }
    return false;
}

template <class T>
T getPref(const std::string& key, const T& defaultValue, T (*read)(const PlistValue&)) {
    if (NotInitialized()) return defaultValue;
    const Dictionary& prefs = *theStore().prefs;
    if (!prefs.hasKey(key)) return defaultValue;
    if (!RightType(key, PlistValue(defaultValue))) return defaultValue;
    return read(prefs.value(key));
}

void setPref(const std::string& key, PlistValue value) {
    if (NotInitialized()) return;
    if (!RightType(key, value)) return;
    theStore().prefs->setValue(key, std::move(value));
}

}  // namespace

void InitPrefFile(const std::string& name) {
    if (name.empty()) return;
    Store& store = theStore();
    store.told.clear();
    auto item = preferencesItem(name);
    if (!item) {
        tell(Message::NoItem, NoItemMessage);
        return;
    }
    store.prefs = std::make_unique<Dictionary>();
    store.prefFile = std::move(item);

    switch (presenceOf(*store.prefFile)) {
    case Presence::Absent: return;
    case Presence::Present:
        if (XMLDictionary::LoadXML(*store.prefs, *store.prefFile)) return;
        break;
    case Presence::CannotLook: break;
    }
    store.unreadFile = store.prefFile;
    tell(Message::Unreadable, UnreadableMessage);
}

std::string GetPrefString(const std::string& key, const std::string& defaultValue) {
    return getPref<std::string>(key, defaultValue, [](const PlistValue& v) { return v.string(); });
}

std::int32_t GetPrefInteger(const std::string& key, std::int32_t defaultValue) {
    return getPref<std::int32_t>(key, defaultValue, [](const PlistValue& v) { return v.integer(); });
}

bool GetPrefBoolean(const std::string& key, bool defaultValue) {
    return getPref<bool>(key, defaultValue, [](const PlistValue& v) { return v.boolean(); });
}

void SetPrefString(const std::string& key, const std::string& value) { setPref(key, PlistValue(value)); }

void SetPrefInteger(const std::string& key, std::int32_t value) { setPref(key, PlistValue(value)); }

void SetPrefBoolean(const std::string& key, bool value) { setPref(key, PlistValue(value)); }

void WritePrefFile() {
    if (NotInitialized()) return;
    Store& store = theStore();
    if (!keepUnreadFile(store) || !XMLDictionary::SaveXML(*store.prefs, *store.prefFile)) {
        tell(Message::Saving, SavingMessage);
        return;
    }
    // What stands there now is the game's own file.
    if (store.unreadFile == store.prefFile) store.unreadFile.reset();
}

bool NotInitialized() {
    const Store& store = theStore();
    if (store.prefs && store.prefFile) return false;
    ErrorInitMsg();
    return true;
}

void ErrorInitMsg() { tell(Message::NotInitialized, NotInitializedMessage); }

bool RightType(const std::string& key, const PlistValue& value) {
    const Dictionary& prefs = *theStore().prefs;
    if (!prefs.hasKey(key)) return true;
    if (prefs.value(key).type() == value.type()) return true;
    tell(Message::WrongType, WrongTypeMessage + key);
    return false;
}

const Dictionary* prefs() { return theStore().prefs.get(); }

const std::filesystem::path* prefFile() {
    const Store& store = theStore();
    return store.prefFile ? &*store.prefFile : nullptr;
}

}  // namespace tavrell::XMLPreferences
