// The system's requests that the game end; see QuitRequests.h.
#include "qt/QuitRequests.h"

#include "qt/EventDispatch.h"
#include "qt/QtPlatform.h"
#include "toolkit/Application.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace tavrell::qt {

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};

bool listening = false;

// Where the signal handler writes; -1 when nobody listens.
std::atomic<int> wakeFile{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use a lock-free atomic");

// The pipe from the signal handler to the event loop, made once and kept
// for as long as the handler is: a signal may come on any thread at any
// moment, and a handler that had just read the number of a pipe closed
// meanwhile would write into whatever file was opened next under it.
struct WakePipe {
    int read = -1;
    int write = -1;
};

const WakePipe& wakePipe() {
    static const WakePipe pipe = [] {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return WakePipe{};
        return WakePipe{ends[0], ends[1]};
    }();
    return pipe;
}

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

// Only a signal ignored from the start is left alone; one an earlier
// listener in this process caught is caught again.
void catchSignals() {
    for (const int number : endingSignals) {
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) != 0 || ignored(before)) continue;
        struct sigaction action {};
        action.sa_handler = wakeEventLoop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

void drainWakeUps(int file) {
    char bytes[64];
    while (read(file, bytes, sizeof bytes) > 0) continue;
}

}  // namespace

QuitRequests::QuitRequests(QGuiApplication& application, QtPlatform& platform) : platform_(platform) {
    if (listening) throw std::logic_error("the system's requests to end the game are heard already");
    listening = true;
    // The session goes on once this returns, so what the game keeps is
    // written before then, unless a dialog of Qt's own is up: that is
    // dismissed, and the quit runs from the event loop once the handler
    // that waited for it has returned.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &links_, [this] { endAsQuit(); });

    const WakePipe& wake = wakePipe();
    // Without the pipe a signal ends the program at once, as it always did.
    if (wake.read < 0) return;
    // What a signal left for an earlier listener is not a request to this one.
    drainWakeUps(wake.read);
    wakeFile.store(wake.write);
    wakeUps_ = std::make_unique<QSocketNotifier>(wake.read, QSocketNotifier::Read);
    QObject::connect(wakeUps_.get(), &QSocketNotifier::activated, &links_, [this, file = wake.read] {
        drainWakeUps(file);
        endAsQuit();
    });
    catchSignals();
}

// The handler is not taken away: the default action put back would let a
// second SIGTERM kill the program while it releases its lock and exits.
QuitRequests::~QuitRequests() {
    wakeFile.store(-1);
    wakeUps_.reset();
    listening = false;
}

void QuitRequests::endAsQuit() {
    if (asked_) return;
    asked_ = true;
    // A box that was up when the request came is dismissed as its Cancel
    // would be; from the quit on, nobody is there to answer one.
    dispatchPastQtDialogs([&platform = platform_] {
        platform.stopAsking();
        if (tk::Application::exists()) tk::Application::current().quit();
    });
}

}  // namespace tavrell::qt
