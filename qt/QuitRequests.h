// The system's requests that the game end: SIGTERM (a shutdown, a logout,
// `kill`), SIGHUP (the terminal it was started from has closed), SIGINT
// (Ctrl+C there) and the desktop session's request to save before it ends.
//
// Each ends the game as Quit does, and asks nothing: every window closes,
// front first, the table's Close writes the settings, the game in progress
// and the high scores, the event loop ends, and the program returns
// normally, releasing its lock. Were the program left to die of the signal,
// everything since the start would be lost.
//
// A signal handler can safely do next to nothing, so it only writes a byte
// to a pipe the event loop watches; the quit runs there, as an event of its
// own (past any dialog of Qt's own, see EventDispatch.h). A signal the
// program was started with ignored (as nohup arranges) stays ignored. Once
// the game has been asked to end, later signals are still caught, so that
// one cannot kill it half-way through writing its files, but they do
// nothing more.
#pragma once

#include <QObject>

#include <csignal>
#include <memory>
#include <vector>

class QGuiApplication;
class QSocketNotifier;

namespace tavrell::qt {

class QuitRequests final {
public:
    // Listens from now on; one at a time.
    explicit QuitRequests(QGuiApplication& application);
    // Puts back what the signals did before.
    ~QuitRequests();
    QuitRequests(const QuitRequests&) = delete;
    QuitRequests& operator=(const QuitRequests&) = delete;

private:
    struct Previous {
        int number;
        struct sigaction action;
    };

    void catchSignals();
    void drainWakeUps();
    void endAsQuit();

    // The context of every connection that calls back into this object.
    QObject links_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::unique_ptr<QSocketNotifier> wakeUps_;
    std::vector<Previous> previous_;
    bool asked_ = false;
};

}  // namespace tavrell::qt
