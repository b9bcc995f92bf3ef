// Reads an old Mac file's companion from disk and hands its fork to the parser.
#include "settings/ResourceForkFile.h"

#include "settings/AppleDouble.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

namespace tavrell {

namespace {

// A resource fork addresses its data with 3-byte offsets, so no real one is
// much above 16 MiB. Anything larger is not an old settings file, and is not
// read into memory.
constexpr std::uintmax_t largestCompanion = 17 * 1024 * 1024;

// The whole file, when it is a regular file of at most `limit` bytes. Only
// regular files are opened: a pipe in its place would never deliver an end.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::uintmax_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

bool itemExists(const std::filesystem::path& folder, std::string_view name) {
    if (folder.empty() || name.empty()) return false;
    std::error_code error;
    return std::filesystem::exists(folder / name, error);
}

std::optional<ResourceFork> OpenResourceFork(const std::filesystem::path& folder, std::string_view name) {
    if (!itemExists(folder, name)) return std::nullopt;
    const auto companion = readSmallFile(folder / ("._" + std::string(name)), largestCompanion);
    if (!companion) return std::nullopt;
    const auto fork = resourceForkEntry(*companion);
    if (!fork) return std::nullopt;
    return ResourceFork::parse(std::string(*fork));
}

}  // namespace tavrell
