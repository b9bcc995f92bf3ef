// One HTTP GET on libcurl, driven by the Qt event loop, as the game asks for it.
//
// Certificates are checked, only http and https are spoken, and no redirect
// is followed: a 301 comes back as status 301. An HTTP error status (404,
// 500) is a reply like any other, with its body. A failure is no reply at
// all: refused, closed before the reply was complete, a body over
// tk::kHttpReplyLimit, a status line and headers over headerLimit (curl
// itself refuses any single header line over 100 KB), or the time limit for
// the whole transfer. So whatever a server sends, and however slowly, a
// transfer holds little memory, and when it ends its connection is closed.
// The callback runs once, on the event loop, through dispatch(); destroying
// the transfer aborts it and the callback never runs.
//
// Each transfer has a multi handle of its own: curl says which sockets to
// watch and when to wake it, and QSocketNotifier and QTimer do the waiting on
// the event loop, so no thread of ours is started and nothing spins. A check
// is rare, so no connection is kept for the next one.
//
// curl looks a host name up on a thread of its own. A transfer that ends
// while its lookup still runs (destroyed, out of time, or the program
// quitting) leaves that thread to finish by itself instead of waiting for
// it: a name server that never answers holds up neither the game nor its
// time limit. libcurl itself is loaded by the first transfer (Curl.h); when
// it cannot be, the transfer fails like any other.
#pragma once

#include "qt/Curl.h"
#include "toolkit/Platform.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace tavrell::qt {

class HttpTransfer final : public QObject, public tk::HttpRequest {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultTimeLimit{30000};
    // Everything before the body: the status line, the headers, the blank line.
    static constexpr std::size_t headerLimit = 64 * 1024;

    HttpTransfer(const std::string& url, std::function<void(const tk::HttpReply&)> onReply,
                 std::chrono::milliseconds timeLimit = defaultTimeLimit);
    ~HttpTransfer() override;

private:
    // The notifiers of one socket, each there only while curl waits for it.
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    static int watchSocket(CURL* easy, curl_socket_t socket, int what, void* transfer, void* socketData);
    static int setTimer(CURLM* multi, long milliseconds, void* transfer);
    static std::size_t takeHeader(char* data, std::size_t size, std::size_t count, void* transfer);
    static std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* transfer);

    bool start(const std::string& url, std::chrono::milliseconds timeLimit);
    void watch(QSocketNotifier*& notifier, curl_socket_t socket, QSocketNotifier::Type type, bool wanted);
    void act(curl_socket_t socket, int events);
    void finish(CURLcode result);
    void stop();

    std::function<void(const tk::HttpReply&)> onReply_;
    const Curl* curl_ = loadCurl();
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    QTimer wake_;
    std::map<curl_socket_t, Watch> sockets_;
    std::size_t headerBytes_ = 0;
    std::string body_;
};

}  // namespace tavrell::qt
