/*
 * Compares texts ignoring ASCII letter case and splits comma-separated lists; the split pieces are
 * views into the caller's text, so that text must outlive them.
 */
#include "toolkit/Text.h"

#include <algorithm>

namespace tk {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (true) {
        const auto comma = text.find(',');
        pieces.push_back(text.substr(0, comma));
        // On the last piece find gives npos and substr(0, npos) takes the rest, so a trailing
        // comma yields a final empty piece.
        if (comma == std::string_view::npos) return pieces;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace tk
