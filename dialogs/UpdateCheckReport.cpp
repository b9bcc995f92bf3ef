// Placeholder until the update check lands.
#include "table/Mainwin.h"

namespace tavrell {

void Mainwin::versionsocket_Finished(int) {}

}  // namespace tavrell
