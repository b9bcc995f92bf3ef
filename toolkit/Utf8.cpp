/*
 * Checks and converts UTF-8 text one code point at a time, and decodeUtf8At is the single place
 * where a byte sequence is judged well formed. The other functions build on it and differ in how
 * they treat a bad byte. replaceInvalidUtf8 turns it into a space and keeps good sequences byte
 * for byte. decodeUtf8 and codePointCount read it through next() as U+FFFD. isValidUtf8 stops at
 * the first one. encodeUtf8 goes the other way through append().
 */
#include "toolkit/Utf8.h"

namespace tk {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Reads one code point at text[i] and advances i; a byte that starts no
// well-formed sequence reads as U+FFFD.
char32_t next(std::string_view text, std::size_t& i) {
    char32_t c = 0;
    const std::size_t length = decodeUtf8At(text, i, c);
    // On a bad byte the index still moves on by one, so every loop over next() ends, and a lone
    // bad byte counts as one code point.
    i += length == 0 ? 1 : length;
    return length == 0 ? replacement : c;
}

// Picks the byte count from the value's range. For example, U+00E9 is below 0x800 and takes two
// bytes: 0xC0|(0xE9>>6) is 0xC3 and 0x80|(0xE9&0x3F) is 0xA9.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::size_t decodeUtf8At(std::string_view text, std::size_t i, char32_t& codePoint) {
    // Bytes are read as unsigned so that comparisons such as < 0x80 hold for high bytes. text[i]
    // itself is read unchecked, so callers must keep i below text.size().
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length. Continuation bytes (10xxxxxx) and leads from 0xF8
    // up match no branch and return 0.
    if ((lead & 0xE0) == 0xC0) { length = 2; codePoint = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; codePoint = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; codePoint = lead & 0x07; minimum = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text is rejected rather than read past it.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it fails
    // even though its bit pattern is right.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

std::string replaceInvalidUtf8(std::string_view bytes) {
    std::string text;
    // Each byte maps to one output byte, either itself or a space, so the input size is exact.
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8At(bytes, i, c);
        if (length == 0) {
            text += ' ';
            ++i;
        } else {
            text.append(bytes.substr(i, length));
            i += length;
        }
    }
    return text;
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) result.push_back(next(text, i));
    return result;
}

std::string encodeUtf8(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t c : codePoints) append(out, c);
    return out;
}

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) next(text, i);
    return count;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8At(text, i, c);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace tk
