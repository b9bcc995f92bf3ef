// Reads the header and entry table of AppleDouble and AppleSingle files.
// All numbers are big-endian.
//
//   magic (4), version (4), 16 filler bytes, number of entries (2),
//   then per entry: id (4), offset from the start of the file (4), length (4)
#include "settings/AppleDouble.h"

#include "settings/ResourceForkBytes.h"

#include <cstdint>

namespace tavrell {

namespace {

constexpr std::uint32_t appleSingleMagic = 0x00051600;
constexpr std::uint32_t appleDoubleMagic = 0x00051607;
constexpr std::uint32_t version1 = 0x00010000;
constexpr std::uint32_t version2 = 0x00020000;
constexpr std::uint64_t headerSize = 26;
constexpr std::uint64_t entrySize = 12;
constexpr std::uint32_t resourceForkId = 2;

}  // namespace

std::optional<std::string_view> resourceForkEntry(std::string_view container) {
    const ResourceForkBytes file(container);
    if (!file.holds(0, headerSize)) return std::nullopt;
    const auto magic = file.u32(0);
    if (magic != appleSingleMagic && magic != appleDoubleMagic) return std::nullopt;
    const auto version = file.u32(4);
    if (version != version1 && version != version2) return std::nullopt;
    const auto entries = file.u16(24);
    if (!file.holds(headerSize, entries * entrySize)) return std::nullopt;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const auto entry = headerSize + i * entrySize;
        if (file.u32(entry) != resourceForkId) continue;
        const auto offset = file.u32(entry + 4);
        const auto length = file.u32(entry + 8);
        if (!file.holds(offset, length)) return std::nullopt;
        return file.slice(offset, length);
    }
    return std::nullopt;
}

}  // namespace tavrell
