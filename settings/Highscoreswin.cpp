#include "settings/Highscoreswin.h"

#include "toolkit/Application.h"

namespace tavrell {

Highscoreswin::Highscoreswin() {
    setTitle("High Scores");
    tMoneyreached = &add<tk::StaticText>("tMoneyreached");
}

Highscoreswin& highscoreswin() { return tk::openWindow<Highscoreswin>(); }

}  // namespace tavrell
