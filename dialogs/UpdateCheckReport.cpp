// How the table window reports the end of an update check: silence after the
// check at start-up, a message after one the player asked for.
#include "dialogs/MacPADVersionCheckSocket.h"
#include "table/Mainwin.h"
#include "toolkit/Application.h"

namespace tavrell {

void Mainwin::versionsocket_Finished(int code) {
    if (versionsocket->pStartupCheck) return;
    auto& platform = app().platform();
    if (code >= 1 && code <= 4) {
        platform.beep();
        platform.messageBox("An error occurred, version checking was not possible.");
        return;
    }
    if (code == 0) {
        platform.messageBox("The current version of Tavrell is v" + platform.shortVersion() +
                            ".\nNo updates are available at present.");
    }
    // A newer version (5) has already opened the update window.
}

}  // namespace tavrell
