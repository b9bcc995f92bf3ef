// Reads the classic resource fork layout. All numbers in it are big-endian.
//
//   header (16 bytes):  data offset, map offset, data length, map length
//   data:               per resource a 4-byte length, then that many bytes
//   map:                a copy of the header, 8 bytes kept for the system,
//                       the type list's offset (at 24) and the name list's (at 26)
//   type list:          the number of types less one, then per type its four
//                       characters, the number of its resources less one and
//                       the offset of its reference list from the type list
//   reference (12 bytes): id, name offset, attributes, a 3-byte offset of the
//                       data from the start of the data, 4 bytes kept for the system
#include "settings/ResourceFork.h"

#include "settings/ResourceForkBytes.h"
#include "toolkit/Utf8.h"

#include <utility>

namespace tavrell {

namespace {

constexpr std::uint64_t headerSize = 16;
constexpr std::uint64_t mapFixedSize = 28;
constexpr std::uint64_t typeListOffsetInMap = 24;
constexpr std::uint64_t typeEntrySize = 8;
constexpr std::uint64_t referenceSize = 12;

// The lengths the map gives "less one". 0xFFFF types is how an empty fork
// writes "no types at all".
std::uint32_t typeCountFrom(std::uint32_t storedLessOne) { return (storedLessOne + 1) & 0xFFFF; }
std::uint32_t referenceCountFrom(std::uint32_t storedLessOne) { return storedLessOne + 1; }

}  // namespace

std::optional<ResourceFork> ResourceFork::parse(std::string bytes) {
    const ResourceForkBytes fork(bytes);
    if (!fork.holds(0, headerSize)) return std::nullopt;
    const auto dataStart = fork.u32(0);
    const auto mapStart = fork.u32(4);
    const auto dataLength = fork.u32(8);
    const auto mapLength = fork.u32(12);
    if (!fork.holds(dataStart, dataLength) || !fork.holds(mapStart, mapLength)) return std::nullopt;
    if (mapLength < mapFixedSize) return std::nullopt;

    // From here on every region is checked against the map, not just the
    // fork, so a type list or reference list can never reach into the data.
    const ResourceForkBytes map(fork.slice(mapStart, mapLength));
    const std::uint64_t typeListOffset = map.u16(typeListOffsetInMap);
    if (!map.holds(typeListOffset, 2)) return std::nullopt;
    const auto typeCount = typeCountFrom(map.u16(typeListOffset));
    if (!map.holds(typeListOffset + 2, typeCount * typeEntrySize)) return std::nullopt;
    for (std::uint32_t t = 0; t < typeCount; ++t) {
        const auto entry = typeListOffset + 2 + t * typeEntrySize;
        const auto references = referenceCountFrom(map.u16(entry + 4));
        const auto referenceList = typeListOffset + map.u16(entry + 6);
        if (!map.holds(referenceList, references * referenceSize)) return std::nullopt;
    }
    return ResourceFork(std::move(bytes), dataStart, dataLength, std::uint64_t{mapStart} + typeListOffset, typeCount);
}

ResourceFork::ResourceFork(std::string bytes, std::uint32_t dataStart, std::uint32_t dataLength,
                           std::uint64_t typeListStart, std::uint32_t typeCount)
    : bytes_(std::move(bytes)),
      dataStart_(dataStart),
      dataLength_(dataLength),
      typeListStart_(typeListStart),
      typeCount_(typeCount) {}

std::optional<std::string_view> ResourceFork::data(std::string_view type, int id) const {
    if (type.size() != 4) return std::nullopt;
    const ResourceForkBytes fork(bytes_);
    // Only the first entry of a type is searched: a hostile map could repeat
    // a type thousands of times over one long reference list.
    for (std::uint32_t t = 0; t < typeCount_; ++t) {
        const auto entry = typeListStart_ + 2 + t * typeEntrySize;
        if (fork.slice(entry, 4) != type) continue;
        const auto references = referenceCountFrom(fork.u16(entry + 4));
        const auto referenceList = typeListStart_ + fork.u16(entry + 6);
        for (std::uint32_t r = 0; r < references; ++r) {
            const auto reference = referenceList + r * referenceSize;
            // Compared as int, so an id beyond 16 bits matches nothing rather than wrapping.
            if (static_cast<std::int16_t>(fork.u16(reference)) != id) continue;
            return dataAt(fork.u24(reference + 5));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string_view> ResourceFork::dataAt(std::uint32_t offsetInData) const {
    const ResourceForkBytes data(ResourceForkBytes(bytes_).slice(dataStart_, dataLength_));
    if (!data.holds(offsetInData, 4)) return std::nullopt;
    const auto length = data.u32(offsetInData);
    if (!data.holds(std::uint64_t{offsetInData} + 4, length)) return std::nullopt;
    return data.slice(std::uint64_t{offsetInData} + 4, length);
}

std::string ResourceFork::GetResource(std::string_view type, int id) const {
    const auto found = data(type, id);
    if (!found) return {};
    return tk::replaceInvalidUtf8(*found);
}

}  // namespace tavrell
