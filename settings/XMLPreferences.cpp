// The settings store: the binding to the file, the type guard and what the
// player is told when something goes wrong.
#include "settings/XMLPreferences.h"

#include "settings/PropertyList.h"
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

// An unreadable settings file is kept under its own name with this added.
constexpr const char* UnreadableSuffix = ".bad";

struct Store {
    // Both set together, at a bind whose file could be named.
    std::unique_ptr<Dictionary> prefs;
    std::optional<std::filesystem::path> prefFile;
    // The bound file exists but could not be read. It may be the player's
    // only copy of their settings and game, so the first write sets it aside
    // before replacing it.
    bool unreadableFile = false;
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

// False when an unreadable file is still there and could not be set aside.
bool setAsideUnreadableFile(const Store& store) {
    if (!store.unreadableFile) return true;
    // Only a regular file is copied; whatever else stands there is not
    // replaced either, and the save fails on its own.
    std::error_code error;
    if (!std::filesystem::is_regular_file(*store.prefFile, error)) return true;
    auto aside = *store.prefFile;
    aside += UnreadableSuffix;
    return std::filesystem::copy_file(*store.prefFile, aside, std::filesystem::copy_options::overwrite_existing,
                                      error);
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
    store.unreadableFile = false;

    std::error_code error;
    if (!std::filesystem::exists(*store.prefFile, error)) return;
    if (XMLDictionary::LoadXML(*store.prefs, *store.prefFile)) return;
    store.unreadableFile = true;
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
    if (!setAsideUnreadableFile(store) || !XMLDictionary::SaveXML(*store.prefs, *store.prefFile)) {
        tell(Message::Saving, SavingMessage);
        return;
    }
    store.unreadableFile = false;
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
