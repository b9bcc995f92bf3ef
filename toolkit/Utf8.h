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
// Reads the well-formed sequence at text[i] into `codePoint` and gives its
// length in bytes, or 0 where text[i] starts none (overlong forms,
// surrogates and values above U+10FFFF included).
std::size_t decodeUtf8At(std::string_view text, std::size_t i, char32_t& codePoint);
// The text with every byte that starts no well-formed sequence replaced by a
// space: valid UTF-8 of the same length in bytes.
std::string replaceInvalidUtf8(std::string_view bytes);
std::string encodeUtf8(const std::vector<char32_t>& codePoints);
std::size_t codePointCount(std::string_view text);
bool isValidUtf8(std::string_view text);

}  // namespace tk
