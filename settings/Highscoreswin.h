// The high-score window. (Placeholder until the high-score window lands.)
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/Window.h"

namespace tavrell {

class Highscoreswin final : public tk::Window {
public:
    Highscoreswin();
    tk::StaticText* tMoneyreached = nullptr;
};

Highscoreswin& highscoreswin();

}  // namespace tavrell
