// Feeds arbitrary bytes to the readers of the older version's files, both as
// an AppleDouble/AppleSingle companion and as a bare resource fork. Beyond
// "no crash, no read outside the bytes" it checks that every text that comes
// out is valid UTF-8.
#include "settings/AppleDouble.h"
#include "settings/ResourceFork.h"
#include "toolkit/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The ids the game asks for, and the input's last two bytes as one more, so
// that the fuzzer can steer a lookup at the references it has built.
void readTexts(const tavrell::ResourceFork& fork, std::string_view input) {
    int steered = 0;
    if (input.size() >= 2)
        steered = static_cast<std::int16_t>((static_cast<unsigned char>(input[input.size() - 2]) << 8) |
                                            static_cast<unsigned char>(input.back()));
    for (const int id : {1, 100, 104, 1002, 3012, 5500, 9504, steered}) {
        for (const std::string_view type : {"STR ", "TEXT"}) {
            const auto text = fork.GetResource(type, id);
            if (!tk::isValidUtf8(text)) std::abort();
            if (const auto data = fork.data(type, id); data && data->size() != text.size()) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto fork = tavrell::ResourceFork::parse(std::string(input))) readTexts(*fork, input);
    if (const auto entry = tavrell::resourceForkEntry(input)) {
        if (const auto fork = tavrell::ResourceFork::parse(std::string(*entry))) readTexts(*fork, input);
    }
    return 0;
}
