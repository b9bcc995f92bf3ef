// Answers the player-name dialog that New Game shows modally, the way a
// player does: types the name into its field and presses its button.
#pragma once

#include "dialogs/Choosenewname.h"
#include "toolkit/Window.h"

#include <functional>
#include <string>

namespace tavrell::test {

inline std::function<void(tk::Window&, tk::Window&)> typeName(const std::string& name) {
    return [name](tk::Window& dialog, tk::Window&) {
        auto& names = dynamic_cast<Choosenewname&>(dialog);
        names.nametext->userEdited(name);
        names.PushButton2->push();
    };
}

}  // namespace tavrell::test
