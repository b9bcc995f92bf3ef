// Small text helpers the settings, the menus and the keys share: letter case
// of plain ASCII (never the locale's, which Qt sets) and comma-separated
// lists such as a list box's column widths.
#pragma once

#include <string_view>
#include <vector>

namespace tk {

// The lower-case letter of an ASCII capital; any other byte as it is.
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the texts are the same apart from the letter case of ASCII letters.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The pieces between the commas, empty ones included: "a,,b" is "a", "" and
// "b"; the empty text is one empty piece. The pieces view into `text`.
std::vector<std::string_view> splitAtCommas(std::string_view text);

}  // namespace tk
