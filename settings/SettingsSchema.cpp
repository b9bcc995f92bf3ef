// Placeholder until the settings schema lands: the table reads and writes no
// settings file yet.
#include "table/Mainwin.h"

namespace tavrell {

void Mainwin::readpreferences() {}
void Mainwin::writetoprefsfile() {}

}  // namespace tavrell
