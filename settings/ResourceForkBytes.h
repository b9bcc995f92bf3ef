// Big-endian reads over bytes that came from outside: an old Mac file's
// resource fork or the AppleDouble file carrying it. A reader first asks
// whether a whole region fits, then reads the fields inside it; a read that
// would fall outside gives 0 rather than touching memory it was not given.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavrell {

class ResourceForkBytes {
public:
    explicit ResourceForkBytes(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }

    // Whether [offset, offset + length) lies inside the bytes. Written so that
    // no sum can wrap, whatever a hostile file puts into offset and length.
    bool holds(std::uint64_t offset, std::uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    std::uint32_t u8(std::uint64_t offset) const { return read(offset, 1); }
    std::uint32_t u16(std::uint64_t offset) const { return read(offset, 2); }
    std::uint32_t u24(std::uint64_t offset) const { return read(offset, 3); }
    std::uint32_t u32(std::uint64_t offset) const { return read(offset, 4); }

    // The bytes of a region, empty when it does not fit.
    std::string_view slice(std::uint64_t offset, std::uint64_t length) const {
        if (!holds(offset, length)) return {};
        return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }

private:
    std::uint32_t read(std::uint64_t offset, unsigned width) const {
        if (!holds(offset, width)) return 0;
        std::uint32_t value = 0;
        for (unsigned i = 0; i < width; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(offset) + i]);
        return value;
    }

    std::string_view bytes_;
};

}  // namespace tavrell
