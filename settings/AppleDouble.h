// Finds a Mac file's resource fork inside an AppleDouble or AppleSingle file.
//
// Linux volumes have no resource forks. When macOS copies a file to such a
// volume, or into an archive, it writes the fork into an AppleDouble companion
// "._<name>" beside the file; AppleSingle holds the whole file in one. Both
// are a short header and a table of entries, entry 2 being the resource fork.
#pragma once

#include <optional>
#include <string_view>

namespace tavrell {

// The resource-fork entry of an AppleDouble or AppleSingle file, as a view
// into `container`; nullopt when the bytes are neither kind, the table of
// entries does not fit, or no resource-fork entry lies wholly inside them.
std::optional<std::string_view> resourceForkEntry(std::string_view container);

}  // namespace tavrell
