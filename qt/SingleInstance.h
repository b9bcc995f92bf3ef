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
// The lock is the system's lock on an open file (flock), taken on
// `com.hushgrove.tavrell.lock` and held until the copy ends. The system
// drops it when its holder ends, however it ends (quit, killed, crashed, the
// power cut), so whether a copy runs is never guessed from the file: a file
// that nobody holds is free, whatever its age, its owner, its mode or what
// was written in it, and one that somebody holds is a running copy's, however
// long it has run. The file is made once and never removed. A copy that
// removed it on the way out, or a start that removed a dead one to make its
// own, could remove a lock another start had just taken under the same name,
// and two copies would run; with one file that stays, every start meets every
// other at that file, and the system grants its lock to one at a time. The
// only way past the guard is to remove the file by hand while a game runs:
// the next start then makes a new one and holds that.
//
// Nothing is written into the file, so a start needs only to open it: one it
// may not write (read-only, or left by a copy that ran as another user) is
// opened for reading, which takes the same lock. Once it holds the lock, a
// start checks that the name still leads to the file it locked; if the file
// went meanwhile (removed by hand, or by an older version of the game that
// was quitting: those held the same lock on the same file, and so count as
// running), it starts again on what stands there now.
//
// Only nothing, or a regular file of a lock's size, is a lock. What stands at
// the name is looked at before it is opened, and what was opened is looked at
// again; a link is not followed, a pipe never blocks the open, and the
// descriptor goes to no program the game runs. Anything else there (a folder,
// a link, a pipe, a device, a large file) is neither read, written nor
// removed, and the copy runs unguarded, as it does where the folder cannot
// hold a lock: the file cannot be made or opened, or the file system has no
// such locks.
#pragma once

#include "toolkit/Descriptor.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;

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
    // Stops listening, then lets the lock go; the file stays.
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
    bool askRunningCopy(const QDeadlineTimer& deadline) const;
    void listen();
    void acceptPeers();
    void readRequest(QLocalSocket& peer);

    // The open lock file whose lock this copy holds, if it holds one.
    tk::Descriptor lock_;
    QString serverName_;
    std::function<bool()> comeForward_;
    std::unique_ptr<QLocalServer> server_;
    bool granted_ = false;
    bool reached_ = false;
};

}  // namespace tavrell::qt
