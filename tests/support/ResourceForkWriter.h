// Builds old Mac files for tests: a resource fork in the classic layout and
// the AppleDouble or AppleSingle file that carries it on Linux. Fixtures are
// written with this rather than kept as binary files nobody can read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavrell {

class ResourceForkWriter {
public:
    // Adds a resource; resources of one type share a reference list, types
    // appear in the order first added.
    ResourceForkWriter& add(std::string_view type, int id, std::string_view data);

    // Adds a 'STR ' resource whose data is the text as it stands, the way the
    // older version stored its settings.
    ResourceForkWriter& addText(int id, std::string_view text) { return add("STR ", id, text); }

    // The fork: the 16-byte header, the data from offset 256, then the map.
    std::string bytes() const;

private:
    struct Resource {
        std::string type;
        int id;
        std::string data;
    };
    std::vector<Resource> resources_;
};

// An AppleDouble file (version 2, as macOS writes it) holding Finder info and
// the given resource fork.
std::string appleDouble(std::string_view resourceFork);

// An AppleSingle file (version 2) holding a real name, an empty data fork and
// the given resource fork.
std::string appleSingle(std::string_view resourceFork);

// Writes the empty file "<folder>/<name>" and beside it "._<name>" holding
// `companion`, the way an old Mac file arrives on Linux.
void writeWithCompanion(const std::filesystem::path& folder, std::string_view name, std::string_view companion);

// Big-endian fields at an offset, for tests that damage a fork on purpose.
std::uint32_t readU16(std::string_view bytes, std::size_t offset);
std::uint32_t readU32(std::string_view bytes, std::size_t offset);
void writeU16(std::string& bytes, std::size_t offset, std::uint32_t value);
void writeU24(std::string& bytes, std::size_t offset, std::uint32_t value);
void writeU32(std::string& bytes, std::size_t offset, std::uint32_t value);

}  // namespace tavrell
