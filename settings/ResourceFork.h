// The resources of an old Mac file, read from the bytes of its resource fork.
//
// The older version of the game kept its settings and its saved game as
// numbered 'STR ' resources. This reads the classic fork layout (header, map,
// type list, reference lists, data) and nothing else: it never writes a fork.
// The bytes come from a file the player may have got from anywhere, so every
// offset and length is checked before it is followed. A fork whose map does
// not hold together is refused whole; a resource whose data lies outside the
// fork reads as missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrell {

class ResourceFork {
public:
    // The fork in `bytes`, or nullopt when its header or map is malformed.
    // A fork with no resources at all is well formed.
    static std::optional<ResourceFork> parse(std::string bytes);

    // The data of the resource of this four-character type and id, exactly as
    // stored; nullopt when the fork has no such resource or its data does not
    // fit in the fork.
    std::optional<std::string_view> data(std::string_view type, int id) const;

    // The resource's data taken whole as text, the way the older version
    // stored its settings: no length byte is removed and nothing is trimmed.
    // Bytes that are not valid UTF-8 become spaces, so the text is always
    // valid UTF-8. A missing resource gives the empty text.
    std::string GetResource(std::string_view type, int id) const;

private:
    ResourceFork(std::string bytes, std::uint32_t dataStart, std::uint32_t dataLength, std::uint64_t typeListStart,
                 std::uint32_t typeCount);

    std::optional<std::string_view> dataAt(std::uint32_t offsetInData) const;

    // Offsets rather than views, so that a moved fork still points into its own bytes.
    std::string bytes_;
    std::uint32_t dataStart_;
    std::uint32_t dataLength_;
    std::uint64_t typeListStart_;
    std::uint32_t typeCount_;
};

}  // namespace tavrell
