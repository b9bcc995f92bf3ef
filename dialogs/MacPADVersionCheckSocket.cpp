// The update-check socket: one GET of the update document, its reply judged
// by decideUpdate, every outcome raised through returnError.
#include "dialogs/MacPADVersionCheckSocket.h"

#include "dialogs/UpdateDocument.h"
#include "dialogs/Versionwindow.h"
#include "shell/Addresses.h"
#include "toolkit/Application.h"
#include "toolkit/Window.h"

namespace tavrell {

MacPADVersionCheckSocket::MacPADVersionCheckSocket(tk::Window& window, std::string name, int index)
    : tk::Control(window, std::move(name), index) {
    setVisible(false);
}

void MacPADVersionCheckSocket::CheckVersion(const std::string& address, bool startupFlag) {
    pStartupCheck = startupFlag;
    if (address.empty()) {
        returnError(static_cast<int>(UpdateCheckCode::EmptyAddress));
        return;
    }
    // Dropping a request still in flight cancels it, so its reply can never
    // be reported under the flag of this newer check.
    request_.reset();
    request_ = window().app().platform().httpGet(
        address, [this, address](const tk::HttpReply& reply) { replyArrived(address, reply); });
}

void MacPADVersionCheckSocket::replyArrived(const std::string& url, const tk::HttpReply& reply) {
    if (reply.failed) {
        Event_Error();
        return;
    }
    Event_PageReceived(url, reply.status, reply.content);
}

void MacPADVersionCheckSocket::Event_PageReceived(const std::string&, int status, const std::string& content) {
    auto& platform = window().app().platform();
    const auto outcome = decideUpdate(status, content, platform.shortVersion(), homePageAddress());
    if (outcome.code == UpdateCheckCode::NewerVersion) {
        // An update window still open from an earlier check is reused where
        // it stands; it only learns the newer page.
        versionwindow().productURL = outcome.productPage;
    }
    returnError(static_cast<int>(outcome.code));
}

// Every failure counts, a connection the server closed before replying too:
// a manual check must never end in silence.
void MacPADVersionCheckSocket::Event_Error() { returnError(static_cast<int>(UpdateCheckCode::SocketError)); }

void MacPADVersionCheckSocket::returnError(int code) {
    request_.reset();
    if (Finished) Finished(code);
}

}  // namespace tavrell
