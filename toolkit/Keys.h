// Keys that are not text, as the platform hands them to the program: Return
// "\r", Enter "\x03", Escape "\x1b" (and Backspace "\b", Tab "\t", Delete
// "\x7f", the arrows "\x1c" to "\x1f").
#pragma once

#include <string_view>

namespace tk {

inline bool isReturnKey(std::string_view key) { return key == "\r" || key == "\x03"; }
inline bool isEscapeKey(std::string_view key) { return key == "\x1b"; }

}  // namespace tk
