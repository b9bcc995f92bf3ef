// One HTTP GET on libcurl; see HttpTransfer.h.
#include "qt/HttpTransfer.h"

#include "qt/EventDispatch.h"
#include "toolkit/Text.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace tavrell::qt {

namespace {

// The headers of the final answer, names in lower case; a header sent more
// than once has its values joined with commas, as HTTP allows.
std::map<std::string, std::string> headersOf(const Curl& curl, CURL* easy) {
    std::map<std::string, std::string> headers;
    curl_header* header = nullptr;
    while ((header = curl.easyNextheader(easy, CURLH_HEADER, -1, header))) {
        std::string name = header->name;
        std::ranges::transform(name, name.begin(), tk::asciiLower);
        std::string& value = headers[name];
        if (!value.empty()) value += ", ";
        value += header->value;
    }
    return headers;
}

}  // namespace

HttpTransfer::HttpTransfer(const std::string& url, std::function<void(const tk::HttpReply&)> onReply,
                           std::chrono::milliseconds timeLimit)
    : onReply_(std::move(onReply)) {
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    if (start(url, timeLimit)) return;
    // Still answered later, on the event loop, as the game expects.
    stop();
    wake_.start(0);
}

HttpTransfer::~HttpTransfer() {
    onReply_ = nullptr;
    stop();
}

// Sets the transfer up; curl's first timer then starts it from the event loop.
bool HttpTransfer::start(const std::string& url, std::chrono::milliseconds timeLimit) {
    if (!curl_) return false;
    multi_ = curl_->multiInit();
    easy_ = curl_->easyInit();
    if (!multi_ || !easy_) return false;
    const auto set = [this](CURLoption option, auto value) { return curl_->easySetopt(easy_, option, value) == CURLE_OK; };
    const auto setMulti = [this](CURLMoption option, auto value) {
        return curl_->multiSetopt(multi_, option, value) == CURLM_OK;
    };
    const bool ready =
        set(CURLOPT_URL, url.c_str()) && set(CURLOPT_PROTOCOLS_STR, "http,https") &&
        set(CURLOPT_FOLLOWLOCATION, 0L) && set(CURLOPT_SSL_VERIFYPEER, 1L) && set(CURLOPT_SSL_VERIFYHOST, 2L) &&
        set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1}) && set(CURLOPT_NOSIGNAL, 1L) &&
        set(CURLOPT_FORBID_REUSE, 1L) && set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeLimit.count())) &&
        // Ending a transfer mid-lookup would otherwise wait for the lookup
        // thread, on the GUI thread, for as long as the name server takes.
        set(CURLOPT_QUICK_EXIT, 1L) &&
        // Some web servers turn away a request that names no program.
        set(CURLOPT_USERAGENT, "Mozilla/5.0") &&
        // A declared length over the limit fails before any of the body is read.
        set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t{tk::kHttpReplyLimit}) &&
        set(CURLOPT_HEADERFUNCTION, &HttpTransfer::takeHeader) && set(CURLOPT_HEADERDATA, this) &&
        set(CURLOPT_WRITEFUNCTION, &HttpTransfer::takeBody) && set(CURLOPT_WRITEDATA, this);
    return ready && setMulti(CURLMOPT_SOCKETFUNCTION, &HttpTransfer::watchSocket) &&
           setMulti(CURLMOPT_SOCKETDATA, this) && setMulti(CURLMOPT_TIMERFUNCTION, &HttpTransfer::setTimer) &&
           setMulti(CURLMOPT_TIMERDATA, this) && curl_->multiAddHandle(multi_, easy_) == CURLM_OK;
}

int HttpTransfer::watchSocket(CURL*, curl_socket_t socket, int what, void* transfer, void*) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    Watch& watch = self.sockets_[socket];
    self.watch(watch.read, socket, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    self.watch(watch.write, socket, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    if (what == CURL_POLL_REMOVE) self.sockets_.erase(socket);
    return 0;
}

// A notifier no longer wanted is switched off at once but deleted later, by
// the event loop: curl may drop a socket, and the game end the transfer,
// while that socket's own notifier is being handled. So the notifiers have
// no parent, and outlive the transfer by the rest of that event.
void HttpTransfer::watch(QSocketNotifier*& notifier, curl_socket_t socket, QSocketNotifier::Type type,
                         bool wanted) {
    if (wanted == (notifier != nullptr)) return;
    if (!wanted) {
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
        return;
    }
    notifier = new QSocketNotifier(socket, type);
    const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
    connect(notifier, &QSocketNotifier::activated, this, [this, socket, events] { act(socket, events); });
}

int HttpTransfer::setTimer(CURLM*, long milliseconds, void* transfer) {
    QTimer& wake = static_cast<HttpTransfer*>(transfer)->wake_;
    if (milliseconds < 0) {
        wake.stop();
    } else {
        wake.start(static_cast<int>(std::min<long>(milliseconds, INT_MAX)));
    }
    return 0;
}

// Counts everything before the body; past the limit the transfer is aborted.
std::size_t HttpTransfer::takeHeader(char*, std::size_t size, std::size_t count, void* transfer) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    self.headerBytes_ += size * count;
    return self.headerBytes_ > headerLimit ? 0 : size * count;
}

// Keeps the body up to the limit; past it the transfer is aborted.
std::size_t HttpTransfer::takeBody(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& self = *static_cast<HttpTransfer*>(transfer);
    const std::size_t bytes = size * count;
    if (self.body_.size() + bytes > tk::kHttpReplyLimit) return 0;
    self.body_.append(data, bytes);
    return bytes;
}

void HttpTransfer::act(curl_socket_t socket, int events) {
    if (!multi_) {
        finish(CURLE_FAILED_INIT);
        return;
    }
    int running = 0;
    curl_->multiSocketAction(multi_, socket, events, &running);
    int waiting = 0;
    while (const CURLMsg* message = curl_->multiInfoRead(multi_, &waiting)) {
        if (message->msg == CURLMSG_DONE) {
            finish(message->data.result);
            return;
        }
    }
}

void HttpTransfer::finish(CURLcode result) {
    tk::HttpReply reply;
    long status = 0;
    if (result == CURLE_OK) curl_->easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    reply.failed = status == 0;
    if (!reply.failed) {
        reply.status = static_cast<int>(status);
        reply.headers = headersOf(*curl_, easy_);
        reply.content = std::move(body_);
    }
    stop();
    auto onReply = std::exchange(onReply_, nullptr);
    if (!onReply) return;
    // The game may destroy this transfer in its callback: nothing after it.
    dispatch([&] { onReply(reply); });
}

// Closes the connection and gives back every buffer the transfer held.
void HttpTransfer::stop() {
    if (multi_ && easy_) curl_->multiRemoveHandle(multi_, easy_);
    if (easy_) curl_->easyCleanup(std::exchange(easy_, nullptr));
    if (multi_) curl_->multiCleanup(std::exchange(multi_, nullptr));
    for (auto& [socket, watch] : sockets_) {
        this->watch(watch.read, socket, QSocketNotifier::Read, false);
        this->watch(watch.write, socket, QSocketNotifier::Write, false);
    }
    sockets_.clear();
    wake_.stop();
    body_ = std::string();
}

}  // namespace tavrell::qt
