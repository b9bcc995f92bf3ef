// Placeholder until the import of older files lands.
#include "table/Mainwin.h"

namespace tavrell {

void Mainwin::mReadOldPreferences() { newbanklevel = 1000; }
void Mainwin::mLookForOldSavedGame() { savedgameloaded = false; }

}  // namespace tavrell
