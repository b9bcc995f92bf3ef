// Writes resource forks and their AppleDouble/AppleSingle carriers for tests.
#include "tests/support/ResourceForkWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace tavrell {

namespace {

// Appends the low width bytes of value, most significant first: for 0x0102 with width 3 it appends
// 00 01 02.
void appendBigEndian(std::string& bytes, std::uint32_t value, unsigned width) {
    for (unsigned i = width; i-- > 0;) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Overwrites width bytes in place. at() throws std::out_of_range if they would run past the end,
// so it never grows the string.
void writeBigEndian(std::string& bytes, std::size_t offset, std::uint32_t value, unsigned width) {
    for (unsigned i = 0; i < width; ++i)
        bytes.at(offset + i) = static_cast<char>((value >> (8 * (width - 1 - i))) & 0xFF);
}

// Reads width bytes, most significant first; widths up to 4 fit the result.
std::uint32_t readBigEndian(std::string_view bytes, std::size_t offset, unsigned width) {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// One AppleSingle/AppleDouble entry: its entry ID and its bytes.
struct Entry {
    std::uint32_t id;
    std::string bytes;
};

// The AppleSingle/AppleDouble header and entry table, then the entries' bytes in order.
std::string container(std::uint32_t magic, const std::vector<Entry>& entries) {
    std::string file;
    appendBigEndian(file, magic, 4);
    // Version field, then 16 bytes of zero filler, making 24 bytes before the 2-byte entry count.
    appendBigEndian(file, 0x00020000, 4);
    file.append(16, '\0');
    appendBigEndian(file, static_cast<std::uint32_t>(entries.size()), 2);
    // Entry data starts after the 26-byte header and the 12-byte descriptors. For appleDouble's
    // two entries that is 26 + 24 = 50, so entry 9 lies at 50 for 32 bytes and the fork at 82.
    auto offset = static_cast<std::uint32_t>(file.size() + 12 * entries.size());
    for (const auto& entry : entries) {
        appendBigEndian(file, entry.id, 4);
        appendBigEndian(file, offset, 4);
        appendBigEndian(file, static_cast<std::uint32_t>(entry.bytes.size()), 4);
        offset += static_cast<std::uint32_t>(entry.bytes.size());
    }
    for (const auto& entry : entries) file += entry.bytes;
    return file;
}

// Truncates any old file. A failed open leaves the stream failed, so it is caught by the same
// check after the write.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Returns *this so calls chain. Duplicate type and ID pairs are not checked.
ResourceForkWriter& ResourceForkWriter::add(std::string_view type, int id, std::string_view data) {
    resources_.push_back({std::string(type), id, std::string(data)});
    return *this;
}

std::string ResourceForkWriter::bytes() const {
    // The data section starts at 256; the 16-byte header is zero-padded up to it.
    constexpr std::uint32_t dataStart = 256;

    // Types are kept once each, in the order they first appear.
    std::vector<std::string> types;
    for (const auto& resource : resources_)
        if (std::find(types.begin(), types.end(), resource.type) == types.end()) types.push_back(resource.type);

    // Data: each resource's length and bytes, in the order added.
    std::string data;
    std::vector<std::uint32_t> dataOffsets;
    for (const auto& resource : resources_) {
        // Offsets are relative to the data section and point at each resource's 4-byte length.
        dataOffsets.push_back(static_cast<std::uint32_t>(data.size()));
        appendBigEndian(data, static_cast<std::uint32_t>(resource.data.size()), 4);
        data += resource.data;
    }

    // Type list then the reference lists, one per type, right after it.
    const auto typeListSize = static_cast<std::uint32_t>(2 + 8 * types.size());
    std::string typeList;
    std::string referenceLists;
    // Stored as count minus one. With no resources, 0 - 1 wraps, and the two bytes written are
    // FFFF.
    appendBigEndian(typeList, static_cast<std::uint32_t>(types.size()) - 1, 2);
    for (const auto& type : types) {
        std::uint32_t count = 0;
        const auto referenceListOffset = typeListSize + static_cast<std::uint32_t>(referenceLists.size());
        for (std::size_t i = 0; i < resources_.size(); ++i) {
            if (resources_[i].type != type) continue;
            ++count;
            // The int ID is cut to 16 bits, so a negative ID keeps its two's-complement bits.
            appendBigEndian(referenceLists, static_cast<std::uint16_t>(resources_[i].id), 2);
            appendBigEndian(referenceLists, 0xFFFF, 2);  // no name
            appendBigEndian(referenceLists, 0, 1);       // attributes
            // The data offset has only 3 bytes, so the data section must stay below 16 MiB.
            appendBigEndian(referenceLists, dataOffsets[i], 3);
            appendBigEndian(referenceLists, 0, 4);  // handle, the system's
        }
        // The type is copied as given. It must be exactly four bytes, or the 8-byte entries
        // counted in typeListSize no longer line up.
        typeList += type;
        appendBigEndian(typeList, count - 1, 2);
        appendBigEndian(typeList, referenceListOffset, 2);
    }

    // The map follows the data directly.
    const auto mapStart = static_cast<std::uint32_t>(dataStart + data.size());
    // 28 = a 16-byte copy of the header, 8 reserved bytes, and the two 2-byte list offsets.
    const auto mapLength = static_cast<std::uint32_t>(28 + typeList.size() + referenceLists.size());
    std::string header;
    appendBigEndian(header, dataStart, 4);
    appendBigEndian(header, mapStart, 4);
    appendBigEndian(header, static_cast<std::uint32_t>(data.size()), 4);
    appendBigEndian(header, mapLength, 4);

    std::string map = header;
    map.append(8, '\0');  // next map handle, file reference, attributes
    // The type list starts 28 bytes into the map.
    appendBigEndian(map, 28, 2);
    appendBigEndian(map, mapLength, 2);  // name list offset: no names, so it starts at the end
    map += typeList;
    map += referenceLists;

    // Layout: header, zero fill to 256, data, map.
    std::string fork = header;
    fork.resize(dataStart, '\0');
    fork += data;
    fork += map;
    return fork;
}

std::string appleDouble(std::string_view resourceFork) {
    // Entry 9 is 32 zero bytes of Finder info, and entry 2 is the resource fork.
    return container(0x00051607, {{9, std::string(32, '\0')}, {2, std::string(resourceFork)}});
}

std::string appleSingle(std::string_view resourceFork) {
    // Carries the real name (ID 3), an empty data fork (ID 1) and the resource fork (ID 2).
    return container(0x00051600, {{3, "Tavrell Preferences"}, {1, ""}, {2, std::string(resourceFork)}});
}

// Writes an empty data file and its "._" companion beside it, the AppleDouble naming used where
// the file system has no forks.
void writeWithCompanion(const std::filesystem::path& folder, std::string_view name, std::string_view companion) {
    writeFile(folder / name, "");
    writeFile(folder / ("._" + std::string(name)), companion);
}

// 16-bit values come back widened to 32 bits; out-of-range offsets throw through at().
std::uint32_t readU16(std::string_view bytes, std::size_t offset) { return readBigEndian(bytes, offset, 2); }
std::uint32_t readU32(std::string_view bytes, std::size_t offset) { return readBigEndian(bytes, offset, 4); }
void writeU16(std::string& bytes, std::size_t offset, std::uint32_t value) { writeBigEndian(bytes, offset, value, 2); }
void writeU24(std::string& bytes, std::size_t offset, std::uint32_t value) { writeBigEndian(bytes, offset, value, 3); }
void writeU32(std::string& bytes, std::size_t offset, std::uint32_t value) { writeBigEndian(bytes, offset, value, 4); }

}  // namespace tavrell
