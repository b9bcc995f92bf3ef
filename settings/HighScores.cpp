// Placeholder until the high-score table lands.
#include "table/Mainwin.h"

namespace tavrell {

void Mainwin::showhighscoreswin() {}
void Mainwin::sortthehighscore() { pNewHighScore = -1; }
void Mainwin::checkthe1000s() {}

}  // namespace tavrell
