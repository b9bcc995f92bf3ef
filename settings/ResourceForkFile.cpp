// Reads an old Mac file's companion from disk and hands its fork to the parser.
#include "settings/ResourceForkFile.h"

#include "settings/AppleDouble.h"
#include "settings/RegularFile.h"

#include <cstdint>
#include <string>
#include <system_error>

namespace tavrell {

namespace {

// A resource fork addresses its data with 3-byte offsets, so no real one is
// much above 16 MiB. Anything larger is not an old settings file, and is not
// read into memory.
constexpr std::uintmax_t largestCompanion = 17 * 1024 * 1024;

}  // namespace

bool itemExists(const std::filesystem::path& folder, std::string_view name) {
    if (folder.empty() || name.empty()) return false;
    std::error_code error;
    return std::filesystem::exists(folder / name, error);
}

std::optional<ResourceFork> OpenResourceFork(const std::filesystem::path& folder, std::string_view name) {
    if (!itemExists(folder, name)) return std::nullopt;
    const auto companion = readRegularFile(folder / ("._" + std::string(name)), largestCompanion);
    if (!companion) return std::nullopt;
    const auto fork = resourceForkEntry(*companion);
    if (!fork) return std::nullopt;
    return ResourceFork::parse(std::string(*fork));
}

}  // namespace tavrell
