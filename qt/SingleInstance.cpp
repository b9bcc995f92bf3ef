// One running game per settings folder; see SingleInstance.h.
#include "qt/SingleInstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

namespace tavrell::qt {

namespace {

using tk::Descriptor;

// The one thing a peer may say, and the one thing the running copy says back
// once its table is in front.
const QByteArray comeForwardRequest = QByteArrayLiteral("tavrell: come forward\n");
const QByteArray cameForwardAnswer = QByteArrayLiteral("tavrell: here\n");

// How long a peer has to say it, and a later start to be heard and answered.
constexpr int peerTimeLimitMilliseconds = 1000;
constexpr int connectTimeLimitMilliseconds = 250;
constexpr int answerTimeLimitMilliseconds = 1000;
constexpr int retryPauseMilliseconds = 100;
// This game writes nothing into its lock file, and the older versions of it
// wrote a few short lines: anything larger was put there by something else.
constexpr off_t mostLockBytes = 4096;
// A lock file this copy makes stays one the player can open, whoever made it
// (root, say, with a strict umask); it holds nothing worth hiding.
constexpr mode_t lockFileMode = 0644;

// The socket of the copy that holds `folder`: one per settings folder, by
// its canonical path, so two names for one folder meet at one socket. It
// lies where only this user can reach it: the session's runtime folder, or
// else the temporary folder under a name that carries the user's id.
QString serverNameFor(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? folder : canonical), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime)) {
        return runtime + QStringLiteral("/tavrell-") + QString::fromLatin1(hash);
    }
    return QDir::tempPath() + QStringLiteral("/tavrell-%1-").arg(::getuid()) + QString::fromLatin1(hash);
}

bool isLockFile(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_size <= mostLockBytes; }

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// A file this user may not write, or one on a file system mounted read-only.
bool writingRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// What one try at the lock found.
enum class Try {
    Locked,          // this copy holds it
    HeldElsewhere,   // a running copy holds it
    NoLock,          // the folder cannot hold a lock, or something else stands at its name
    NameMoved,       // what stands at the name changed while it was opened; look again
};

// Not following a link, never waiting on a pipe, and kept from the programs
// the game runs, which would otherwise hold the lock on after it ended.
constexpr int openFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Opens the lock file at `name` into `fd`, making it when nothing stands
// there; `opened` then describes it. Only a regular file of a lock's size is
// opened, and nothing is read from it or written into it. Says why when no
// lock file was opened.
std::optional<Try> openLockFile(const char* name, Descriptor& fd, struct stat& opened) {
    struct stat atName{};
    const bool absent = ::lstat(name, &atName) != 0;
    if (absent && errno != ENOENT) return Try::NoLock;
    if (!absent && !isLockFile(atName)) return Try::NoLock;
    if (absent) {
        fd.reset(::open(name, O_RDWR | O_CREAT | O_EXCL | openFlags, lockFileMode));
        if (!fd) return errno == EEXIST ? Try::NameMoved : Try::NoLock;
        // The umask may have taken more away than the player can spare.
        [[maybe_unused]] const int changed = ::fchmod(fd.get(), lockFileMode);
    } else {
        // The lock needs no writing, so a file this user may only read does.
        fd.reset(::open(name, O_RDWR | openFlags));
        if (!fd && writingRefused(errno)) fd.reset(::open(name, O_RDONLY | openFlags));
        if (!fd) return errno == ENOENT ? Try::NameMoved : Try::NoLock;
    }
    if (::fstat(fd.get(), &opened) != 0 || !isLockFile(opened)) return Try::NoLock;
    return std::nullopt;
}

// Takes the lock at `name` into `fd` when nobody holds it.
Try lockAt(const char* name, Descriptor& fd) {
    struct stat opened{};
    if (const auto notOpened = openLockFile(name, fd, opened)) return *notOpened;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Anything but a lock held elsewhere means the file system keeps no
        // such locks (or none on a file opened only for reading).
        return errno == EWOULDBLOCK ? Try::HeldElsewhere : Try::NoLock;
    }
    // The copy that held the file before may have removed it on its way out
    // (as older versions did), and a later start would lock a new file there.
    struct stat atName{};
    if (::lstat(name, &atName) != 0 || !sameFile(atName, opened)) return Try::NameMoved;
    return Try::Locked;
}

// A wait of at most `limit`, and none past the deadline.
int within(const QDeadlineTimer& deadline, int limit) {
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, limit));
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& lockFile, std::function<bool()> comeForward)
    : comeForward_(std::move(comeForward)) {
    const QString folder = QFileInfo(QFile::decodeName(lockFile.c_str())).absolutePath();
    QDir().mkpath(folder);
    serverName_ = serverNameFor(folder);

    const QDeadlineTimer deadline(reachLimitMilliseconds);
    for (;;) {
        Descriptor fd;
        const Try tried = lockAt(lockFile.c_str(), fd);
        if (tried == Try::Locked) {
            granted_ = true;
            lock_ = std::move(fd);
            listen();
            return;
        }
        if (tried == Try::NoLock) {
            granted_ = true;
            return;
        }
        if (tried == Try::HeldElsewhere && askRunningCopy(deadline)) {
            reached_ = true;
            return;
        }
        if (deadline.hasExpired()) return;
        // A file that changed hands is looked at again at once.
        if (tried == Try::HeldElsewhere) QThread::msleep(retryPauseMilliseconds);
    }
}

// Once the settings are written: no later start is heard any more, then the
// lock goes, and a start waiting for it takes it. The file stays for it.
SingleInstance::~SingleInstance() {
    server_.reset();
    lock_.reset();
}

bool SingleInstance::askRunningCopy(const QDeadlineTimer& deadline) const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(within(deadline, connectTimeLimitMilliseconds))) return false;
    socket.write(comeForwardRequest);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(within(deadline, connectTimeLimitMilliseconds))) return false;
    }
    // A copy that is starting, or quitting, has no table to bring forward
    // and lets the request go unanswered.
    while (socket.bytesAvailable() < cameForwardAnswer.size()) {
        if (!socket.waitForReadyRead(within(deadline, answerTimeLimitMilliseconds))) return false;
    }
    return socket.read(cameForwardAnswer.size()) == cameForwardAnswer;
}

// We hold the lock, so a socket left in our place is a dead copy's.
void SingleInstance::listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName_);
    if (!server_->listen(serverName_)) {
        // The game runs all the same; a later start just cannot reach it.
        server_.reset();
        return;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { acceptPeers(); });
}

void SingleInstance::acceptPeers() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        peer->setReadBufferSize(comeForwardRequest.size());
        QObject::connect(peer, &QLocalSocket::readyRead, server_.get(), [this, peer] { readRequest(*peer); });
        QObject::connect(peer, &QLocalSocket::disconnected, server_.get(), [this, peer] { readRequest(*peer); });
        QTimer::singleShot(peerTimeLimitMilliseconds, peer, [peer] {
            peer->disconnect();
            peer->abort();
            peer->deleteLater();
        });
        readRequest(*peer);
    }
}

// Waits until the peer has said as much as the request is long (or has
// gone), then lets it go; only the exact request brings the table forward,
// and the peer hears back only when it came.
void SingleInstance::readRequest(QLocalSocket& peer) {
    const bool gone = peer.state() != QLocalSocket::ConnectedState;
    if (peer.bytesAvailable() < comeForwardRequest.size() && !gone) return;
    const bool asked = peer.read(comeForwardRequest.size()) == comeForwardRequest;
    peer.disconnect();
    if (asked && comeForward_()) {
        // A few bytes into an empty socket: written at once, and still
        // there for the peer to read once this end has closed.
        peer.write(cameForwardAnswer);
        peer.flush();
    }
    peer.abort();
    peer.deleteLater();
}

}  // namespace tavrell::qt
