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
// What crosses the socket is one short fixed message, the request to come
// forward. The running copy reads no more than that from a peer, waits for it
// only briefly and takes nothing else, so whoever connects can do no more
// than bring the table to the front.
//
// The lock is Qt's QLockFile: a copy that died (killed, crashed, the power
// cut) leaves a lock whose process is gone, and the next start takes it
// over. A copy that has been running for days is never taken for dead.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tavrell::qt {

class SingleInstance final {
public:
    // Claims the folder of `lockFile` (made when missing) for this copy.
    // When another copy holds it, asks that copy to come forward, trying
    // again for a short while if it is still starting and cannot be reached
    // yet; by then it may have ended, and this copy holds the folder after
    // all. Blocks for at most about that while.
    //
    // `comeForward` runs, on the event loop, each time a later start asks.
    SingleInstance(const std::filesystem::path& lockFile, std::function<void()> comeForward);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Whether this copy may run: it holds the folder, or the folder cannot
    // hold a lock at all (it cannot be written, and so no settings file in it
    // either), in which case the copy runs unguarded as before.
    bool granted() const { return granted_; }
    // Where a later start reaches the copy that holds the folder.
    const QString& serverName() const { return serverName_; }

    // How long a later start keeps trying to reach a copy that holds the lock.
    static constexpr int reachLimitMilliseconds = 2000;

private:
    bool takeLock();
    bool askRunningCopy() const;
    void listen();
    void acceptPeers();
    void readRequest(QLocalSocket& peer);

    std::unique_ptr<QLockFile> lock_;
    QString serverName_;
    std::function<void()> comeForward_;
    std::unique_ptr<QLocalServer> server_;
    bool granted_ = false;
};

}  // namespace tavrell::qt
