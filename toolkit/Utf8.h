// Small UTF-8 helpers: the game's texts are UTF-8 and a "character" is a
// Unicode code point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

// Decodes text into code points; each byte of an invalid sequence becomes
// U+FFFD, so the result is always well formed.
std::vector<char32_t> decodeUtf8(std::string_view text);
std::string encodeUtf8(const std::vector<char32_t>& codePoints);
std::size_t codePointCount(std::string_view text);
bool isValidUtf8(std::string_view text);

}  // namespace tk
