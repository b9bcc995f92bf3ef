// Placeholder until the update check lands: the socket exists and checks nothing.
#include "dialogs/MacPADVersionCheckSocket.h"

namespace tavrell {

MacPADVersionCheckSocket::MacPADVersionCheckSocket(tk::Window& window, std::string name, int index)
    : tk::Control(window, std::move(name), index) {
    setVisible(false);
}

void MacPADVersionCheckSocket::CheckVersion(const std::string&, bool startupFlag) { pStartupCheck = startupFlag; }
void MacPADVersionCheckSocket::Event_PageReceived(const std::string&, int, const std::string&) {}
void MacPADVersionCheckSocket::Event_Error() {}
void MacPADVersionCheckSocket::returnError(int code) {
    request_.reset();
    if (Finished) Finished(code);
}

}  // namespace tavrell
