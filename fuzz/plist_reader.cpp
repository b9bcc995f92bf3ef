// Feeds arbitrary bytes to the settings file's reader. A text it refuses
// must leave the dictionary as it was; whatever it accepts must write out as
// a file it reads back, and a further round must not change that text.
#include "settings/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// A dictionary like the one a file merges into, with a nested dictionary a
// dict element can fill in place.
tavrell::Dictionary startingDictionary() {
    tavrell::Dictionary dictionary;
    dictionary.setValue("kept", "yes");
    dictionary.setValue("inner", std::make_shared<tavrell::Dictionary>());
    return dictionary;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tavrell::Dictionary;
    using tavrell::XMLDictionary::ExportXMLString;
    using tavrell::XMLDictionary::LoadXML;

    Dictionary dictionary = startingDictionary();
    const std::string before = ExportXMLString(dictionary);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LoadXML(dictionary, text)) {
        check(ExportXMLString(dictionary) == before);
        return 0;
    }

    // Keys that differ only in characters XML cannot hold become one key on
    // the way out, so the text settles only after one round.
    Dictionary once;
    check(LoadXML(once, ExportXMLString(dictionary)));
    const std::string settled = ExportXMLString(once);
    Dictionary twice;
    check(LoadXML(twice, settled));
    check(ExportXMLString(twice) == settled);
    return 0;
}
