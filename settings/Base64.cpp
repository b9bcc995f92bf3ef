// Base64 for the byte blocks of the settings file.
#include "settings/Base64.h"

namespace tavrell {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The six bits a character stands for, or -1 for a character outside the alphabet.
int sextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string encodeOneLine(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Every started group of three bytes becomes four characters, so 4 bytes reserve (4 + 2) / 3 *
    // 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    // One or two bytes may be left over: one byte gives two characters and "==", two bytes give
    // three characters and "=". For example, the single byte 0x4D gives the group 0x4D0000 and the
    // text "TQ==".
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
    text += alphabet[(group >> 18) & 63];
    text += alphabet[(group >> 12) & 63];
    text += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
    text += '=';
    return text;
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes, std::size_t lineWrap) {
    const std::string line = encodeOneLine(bytes);
    // With a width of 0, or a line that already fits, the text comes back unbroken.
    if (lineWrap == 0 || line.size() <= lineWrap) return line;
    std::string text;
    // Two characters are reserved for each CR LF break.
    text.reserve(line.size() + line.size() / lineWrap * 2);
    for (std::size_t start = 0; start < line.size(); start += lineWrap) {
        if (start > 0) text += "\r\n";
        // append clamps the count at the end of the line, so the last line may be shorter than
        // lineWrap.
        text.append(line, start, lineWrap);
    }
    return text;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const int sextet = sextetOf(c);
        if (sextet < 0) continue;
        // Only the low 24 bits are kept. Bits above bitCount have already gone out as bytes, and
        // bitCount stays below 8 after each byte.
        bits = ((bits << 6) | static_cast<std::uint32_t>(sextet)) & 0xFFFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // Shifting by the bits still pending yields the eight oldest unread bits. For "TQ", T
            // adds 19 (6 bits, no byte yet), then Q adds 16, giving bits 0x4D0 and bitCount 4, so
            // the byte is 0x4D.
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    return bytes;
}

}  // namespace tavrell
