// One HTTP GET on QNetworkAccessManager; see HttpTransfer.h.
#include "qt/HttpTransfer.h"

#include "qt/EventDispatch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace tavrell::qt {

namespace {

bool isWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

// Errors Qt derives from the HTTP status alone (404, 500, ...): the server
// answered, so the game gets the status and the body. Everything else, from
// a refused connection to a broken transfer, means there is no usable reply.
bool isStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError) ||
           (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError);
}

}  // namespace

HttpTransfer::HttpTransfer(QNetworkAccessManager& network, const std::string& url,
                           std::function<void(const tk::HttpReply&)> onReply)
    : onReply_(std::move(onReply)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &HttpTransfer::fail);
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!isWebAddress(address)) {
        // Still answered later, on the event loop, as the game expects.
        deadline_.start(0);
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    reply_ = network.get(request);
    reply_->setReadBufferSize(qint64{tk::kHttpReplyLimit} + 1);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpTransfer::received);
    connect(reply_, &QNetworkReply::finished, this, &HttpTransfer::finished);
    deadline_.start(timeLimitMilliseconds);
}

HttpTransfer::~HttpTransfer() {
    onReply_ = nullptr;
    stop();
}

void HttpTransfer::stop() {
    deadline_.stop();
    if (!reply_) return;
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
}

void HttpTransfer::received() {
    if (!reply_) return;
    body_ += reply_->readAll();
    if (body_.size() > qint64{tk::kHttpReplyLimit}) fail();
}

void HttpTransfer::finished() {
    if (!reply_) return;
    received();
    if (!reply_) return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply_->error();
    if (!status.isValid() || (error != QNetworkReply::NoError && !isStatusError(error))) {
        fail();
        return;
    }
    tk::HttpReply reply;
    reply.status = status.toInt();
    for (const auto& [name, value] : reply_->rawHeaderPairs()) {
        reply.headers[name.toLower().toStdString()] = value.toStdString();
    }
    reply.content = body_.toStdString();
    deliver(std::move(reply));
}

void HttpTransfer::fail() {
    tk::HttpReply reply;
    reply.failed = true;
    deliver(std::move(reply));
}

void HttpTransfer::deliver(tk::HttpReply reply) {
    stop();
    auto onReply = std::exchange(onReply_, nullptr);
    if (!onReply) return;
    // The game may destroy this transfer in its callback: nothing after it.
    dispatch([&] { onReply(reply); });
}

}  // namespace tavrell::qt
