// Base64 for the byte blocks of the settings file: its data elements hold
// the bytes as Base64 text in lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrell {

// The bytes as Base64 text, broken after every lineWrap characters with
// CR LF; no line end follows the last line, and 0 means one long line.
std::string EncodeBase64(std::span<const std::uint8_t> bytes, std::size_t lineWrap);

// The bytes the text encodes. Every character outside the Base64 alphabet
// is passed over, line ends, tabs and padding included, because the text of
// a data element carries the file's indentation; bits left over at the end
// that make no whole byte are dropped.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace tavrell
