// How the table window reports the end of an update check: silence after the
// check at start-up, a message after one the player asked for.
#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/UpdateDocument.h"
#include "table/Mainwin.h"
#include "toolkit/Application.h"

namespace tavrell {

void Mainwin::versionsocket_Finished(int code) {
    if (versionsocket->pStartupCheck) return;
    auto& platform = app().platform();
    switch (static_cast<UpdateCheckCode>(code)) {
    case UpdateCheckCode::EmptyAddress:
    case UpdateCheckCode::SocketError:
    case UpdateCheckCode::NotADocument:
    case UpdateCheckCode::NoVersion:
        platform.beep();
        platform.messageBox("An error occurred, version checking was not possible.");
        return;
    case UpdateCheckCode::NotNewer:
        platform.messageBox("The current version of Tavrell is v" + platform.shortVersion() +
                            ".\nNo updates are available at present.");
        return;
    case UpdateCheckCode::NewerVersion:
        return;  // the update window is already open
    }
}

}  // namespace tavrell
