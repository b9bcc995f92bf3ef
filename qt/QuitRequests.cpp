// The system's requests that the game end; see QuitRequests.h.
#include "qt/QuitRequests.h"

#include "qt/EventDispatch.h"
#include "toolkit/Application.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace tavrell::qt {

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};

bool listening = false;

// Where the signal handler writes; -1 when nobody listens.
std::atomic<int> wakeFile{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use a lock-free atomic");

void wakeEventLoop(int) {
    const int savedErrno = errno;
    const int file = wakeFile.load();
    const char byte = 0;
    // When the pipe is full, a wake-up is waiting already.
    if (file >= 0) {
        [[maybe_unused]] const auto written = write(file, &byte, 1);
    }
    errno = savedErrno;
}

bool ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

QuitRequests::QuitRequests(QGuiApplication& application) {
    if (listening) throw std::logic_error("the system's requests to end the game are heard already");
    listening = true;
    // The session goes on once this returns, so what the game keeps is
    // written here and then, not from the event loop later.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &links_, [this] { endAsQuit(); });

    int ends[2];
    // Without the pipe a signal ends the program at once, as it always did.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
    wakeFile.store(wakeWrite_);
    wakeUps_ = std::make_unique<QSocketNotifier>(wakeRead_, QSocketNotifier::Read);
    QObject::connect(wakeUps_.get(), &QSocketNotifier::activated, &links_, [this] {
        drainWakeUps();
        endAsQuit();
    });
    catchSignals();
}

QuitRequests::~QuitRequests() {
    for (const Previous& before : previous_) sigaction(before.number, &before.action, nullptr);
    wakeFile.store(-1);
    wakeUps_.reset();
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
    listening = false;
}

void QuitRequests::catchSignals() {
    for (const int number : endingSignals) {
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) != 0 || ignored(before)) continue;
        struct sigaction action {};
        action.sa_handler = wakeEventLoop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (sigaction(number, &action, nullptr) == 0) previous_.push_back({number, before});
    }
}

void QuitRequests::drainWakeUps() {
    char bytes[64];
    while (read(wakeRead_, bytes, sizeof bytes) > 0) continue;
}

void QuitRequests::endAsQuit() {
    if (asked_) return;
    asked_ = true;
    dispatchPastQtDialogs([] {
        if (tk::Application::exists()) tk::Application::current().quit();
    });
}

}  // namespace tavrell::qt
