// One running game per settings folder.
//
// Each copy of the game writes the whole settings file when its table
// closes, so of two copies on one folder the last to close would wipe what
// the other kept (its bank, its settings, its high scores). The first copy to
// start on a folder therefore holds a lock file in it for as long as it runs,
// and listens on a local socket that only this user can reach. A later start
// on that folder finds the lock held, asks the running copy through the
// socket to bring its table to the front, and ends without reading or
// writing the settings.
//
// What crosses the socket is one short fixed message each way: the request
// to come forward, and the running copy's answer once its table is in
// front. The running copy reads no more than the request from a peer, waits
// for it only briefly and takes nothing else, so whoever connects can do no
// more than bring the table to the front. A copy that is quitting no longer
// answers, so a start made meanwhile waits for it to end and then runs.
//
// The lock is Qt's QLockFile. A running copy holds its lock file open with
// a lock of the system's, which goes with the process however it ends
// (killed, crashed, the power cut). A lock file that nobody holds that way
// is dead, whatever it says about who wrote it, and the next start takes it
// over. A copy that has been running for days is never taken for dead.
//
// What stands at the lock's name is looked at before Qt opens it: only
// nothing, or a regular file of a lock's size, is left to QLockFile, which
// reads the file whole and would wait for ever on a pipe or read a device
// without end. Anything else there means no lock can be held, and the copy
// runs unguarded, as when the folder cannot be written.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tavrell::qt {

class SingleInstance final {
public:
    // Claims the folder of `lockFile` (made when missing) for this copy.
    // When another copy holds it, asks that copy to come forward, and keeps
    // trying (to take the lock, then to be answered) while it is still
    // starting or is quitting; once it has ended, this copy holds the folder
    // after all. Blocks for at most about reachLimitMilliseconds.
    //
    // `comeForward` runs, on the event loop, each time a later start asks;
    // it says whether the table came forward, and only then is the start
    // answered.
    SingleInstance(const std::filesystem::path& lockFile, std::function<bool()> comeForward);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Whether this copy may run: it holds the folder, or the folder cannot
    // hold a lock at all (it cannot be written, and so no settings file in it
    // either, or something that is no lock file stands at the lock's name),
    // in which case the copy runs unguarded as before.
    bool granted() const { return granted_; }
    // Whether the copy that holds the folder answered that it came forward.
    // A start that is neither granted nor answered could not reach it.
    bool reached() const { return reached_; }
    // Where a later start reaches the copy that holds the folder.
    const QString& serverName() const { return serverName_; }

    // How long a later start keeps trying to take the lock or to be
    // answered: as long as a copy may take to quit, since it flushes its
    // settings to the disk on the way out, which can take seconds on a busy
    // or network disk.
    static constexpr int reachLimitMilliseconds = 10000;

private:
    bool takeLock();
    bool askRunningCopy(const QDeadlineTimer& deadline) const;
    void listen();
    void acceptPeers();
    void readRequest(QLocalSocket& peer);

    std::unique_ptr<QLockFile> lock_;
    QString serverName_;
    std::function<bool()> comeForward_;
    std::unique_ptr<QLocalServer> server_;
    bool granted_ = false;
    bool reached_ = false;
};

}  // namespace tavrell::qt
