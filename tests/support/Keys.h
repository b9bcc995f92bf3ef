// Typing into a window the way a user would: each key goes to the focused
// text field's handler or the window's, and a key no handler used goes into
// the focused field when its mask admits it.
#pragma once

#include "toolkit/TextField.h"
#include "toolkit/Window.h"

#include <string>

namespace tavrell::test {

inline bool pressKey(tk::Window& window, const std::string& key) {
    if (window.keyDown(key)) return true;
    auto* field = dynamic_cast<tk::TextField*>(window.focus());
    if (field && key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) {
        const std::string typed = field->text() + key;
        if (field->accepts(typed)) field->userEdited(typed);
    }
    return false;
}

inline void typeText(tk::Window& window, const std::string& text) {
    for (const char c : text) pressKey(window, std::string(1, c));
}

}  // namespace tavrell::test
