// One HTTP GET on QNetworkAccessManager, as the game asks for it.
//
// Certificates are checked as usual and no redirect is followed: a 301
// comes back as status 301. An HTTP error status (404, 500) is a reply like
// any other, with its body. A failure is no reply at all: refused, closed
// before the reply was complete, a body over tk::kHttpReplyLimit, or 30
// seconds without the whole reply. The callback runs once, on the event loop,
// through dispatch(); destroying the transfer aborts it and the callback
// never runs.
#pragma once

#include "toolkit/Platform.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace tavrell::qt {

class HttpTransfer final : public QObject, public tk::HttpRequest {
    Q_OBJECT
public:
    static constexpr int timeLimitMilliseconds = 30000;

    HttpTransfer(QNetworkAccessManager& network, const std::string& url,
                 std::function<void(const tk::HttpReply&)> onReply);
    ~HttpTransfer() override;

private:
    void received();
    void finished();
    void fail();
    void deliver(tk::HttpReply reply);
    void stop();

    std::function<void(const tk::HttpReply&)> onReply_;
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    QByteArray body_;
};

}  // namespace tavrell::qt
