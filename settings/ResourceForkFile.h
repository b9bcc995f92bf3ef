// Opens the resources of an old Mac file in a folder on Linux.
//
// The file itself says only whether it is there; its resources are in the
// AppleDouble companion "._<name>" that macOS writes beside it when it copies
// the file to a volume or an archive without resource forks.
#pragma once

#include "settings/ResourceFork.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace tavrell {

// Whether an item called `name` is in `folder`. An unknown (empty) folder
// holds nothing.
bool itemExists(const std::filesystem::path& folder, std::string_view name);

// The resources of the file `name` in `folder`, read from its companion
// "._<name>"; nullopt when the file or its companion is missing, or the
// companion is no AppleDouble or AppleSingle file with a well-formed fork.
std::optional<ResourceFork> OpenResourceFork(const std::filesystem::path& folder, std::string_view name);

}  // namespace tavrell
