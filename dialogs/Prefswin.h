// The preferences window. (Placeholder until the preferences window lands.)
#pragma once

#include "toolkit/Window.h"

namespace tavrell {

class Prefswin final : public tk::Window {
public:
    Prefswin();
};

Prefswin& prefswin();

}  // namespace tavrell
