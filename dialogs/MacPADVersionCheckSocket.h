// The update-check socket: asks the maker's server for the update document
// and raises Finished with one result code per check.
//
// It lives on the table window as the control "versionsocket". The request
// runs through the platform and returns at once; the reply comes back later
// on the event loop and is judged by decideUpdate. One request is in flight
// at most: a new check drops the one before it, so only the latest check
// produces a result.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Platform.h"

#include <functional>
#include <memory>
#include <string>

namespace tavrell {

class MacPADVersionCheckSocket : public tk::Control {
public:
    MacPADVersionCheckSocket(tk::Window& window, std::string name, int index);
    tk::ControlKind kind() const override { return tk::ControlKind::Socket; }

    // The start-up flag of the latest check: it decides how the result is reported.
    bool pStartupCheck = false;
    std::string Address;
    int Port = 0;
    bool yield = false;

    // Raised once per check with the result code (0 to 5).
    std::function<void(int code)> Finished;

    // Starts a check of the document at `address` and returns at once.
    void CheckVersion(const std::string& address, bool startupFlag);

    // True while a request is in flight.
    bool busy() const { return request_ != nullptr; }

    void Event_PageReceived(const std::string& url, int status, const std::string& content);
    // A failed request: no reply, a refused or closed connection, a time-out
    // or a reply past the size cap.
    void Event_Error();

protected:
    // Closes the connection, then raises Finished with the code.
    void returnError(int code);

private:
    void replyArrived(const std::string& url, const tk::HttpReply& reply);

    std::unique_ptr<tk::HttpRequest> request_;
};

}  // namespace tavrell
