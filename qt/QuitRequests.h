// The system's requests that the game end: SIGTERM (a shutdown, a logout,
// `kill`), SIGHUP (the terminal it was started from has closed), SIGINT
// (Ctrl+C there) and the desktop session's request to save before it ends.
//
// Each ends the game as Quit does, and asks nothing: every window closes,
// front first, the table's Close writes the settings, the game in progress
// and the high scores, the event loop ends, and the program returns
// normally, releasing its lock. Were the program left to die of the signal,
// everything since the start would be lost. Nobody is there to answer at
// such an end, so from the quit on the platform tells what it has to tell
// (a save that failed) on standard error instead of in a message box that
// would wait for ever, and the program's status says so.
//
// A signal handler can safely do next to nothing, so it only writes a byte
// to a pipe the event loop watches; the quit runs there, as an event of its
// own (past any dialog of Qt's own, see EventDispatch.h). A signal the
// program was started with ignored (as nohup arranges) stays ignored. Once
// the game has been asked to end, later signals are still caught, so that
// one cannot kill it half-way through writing its files, but they do
// nothing more; and so they stay until the process has exited, past this
// object, since the lock is released and the files closed after it goes.
#pragma once

#include <QObject>

#include <memory>

class QGuiApplication;
class QSocketNotifier;

namespace tavrell::qt {

class QtPlatform;

class QuitRequests final {
public:
    // Listens from now on; one at a time. `platform` is told when nobody
    // answers any more, and must outlast this.
    QuitRequests(QGuiApplication& application, QtPlatform& platform);
    // Stops listening; the signals stay caught and do nothing.
    ~QuitRequests();
    QuitRequests(const QuitRequests&) = delete;
    QuitRequests& operator=(const QuitRequests&) = delete;

private:
    void endAsQuit();

    QtPlatform& platform_;
    // The context of every connection that calls back into this object.
    QObject links_;
    std::unique_ptr<QSocketNotifier> wakeUps_;
    bool asked_ = false;
};

}  // namespace tavrell::qt
