// One running game per settings folder; see SingleInstance.h.
#include "qt/SingleInstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace tavrell::qt {

namespace {

// The one thing a peer may say, and the one thing the running copy says back
// once its table is in front.
const QByteArray comeForwardRequest = QByteArrayLiteral("tavrell: come forward\n");
const QByteArray cameForwardAnswer = QByteArrayLiteral("tavrell: here\n");

// How long a peer has to say it, and a later start to be heard and answered.
constexpr int peerTimeLimitMilliseconds = 1000;
constexpr int connectTimeLimitMilliseconds = 250;
constexpr int answerTimeLimitMilliseconds = 1000;
constexpr int retryPauseMilliseconds = 100;
// A lock file younger than this may still be being written by its copy,
// which holds it only from just after it made it.
constexpr qint64 newLockMilliseconds = 2000;
// A lock file holds a process number, the program's, the host's and the
// machine's names and the boot's id, a line each: far less than this.
constexpr off_t mostLockBytes = 4096;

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

// Whether nothing but lock files stands where QLockFile opens and reads: at
// the lock's name, and at that name with ".rmlock" added, where it locks the
// removal of a dead lock and reads what a removal left behind, and so on.
// A link is no lock file, even to one: it is not followed.
bool onlyLocksAt(QByteArray name) {
    for (;; name += ".rmlock") {
        struct stat status{};
        if (::lstat(name.constData(), &status) != 0) return errno == ENOENT || errno == ENAMETOOLONG;
        if (!isLockFile(status)) return false;
    }
}

// Whether the lock file was written so lately, either way of the clock,
// that its copy may still be making it; so too when it cannot be looked at,
// since it may be being made again just then. The name is a regular file
// (onlyLocksAt), so nothing is followed.
bool justWritten(const QString& name) {
    const QDateTime written = QFileInfo(name).lastModified();
    return !written.isValid() || std::abs(written.msecsTo(QDateTime::currentDateTime())) < newLockMilliseconds;
}

// A wait of at most `limit`, and none past the deadline.
int within(const QDeadlineTimer& deadline, int limit) {
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, limit));
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& lockFile, std::function<bool()> comeForward)
    : comeForward_(std::move(comeForward)) {
    const QString lockName = QFile::decodeName(lockFile.c_str());
    const QString folder = QFileInfo(lockName).absolutePath();
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(lockName);
    // A game stays open for days; only a lock that nobody holds is stale.
    lock_->setStaleLockTime(0);
    serverName_ = serverNameFor(folder);

    const QDeadlineTimer deadline(reachLimitMilliseconds);
    for (;;) {
        if (takeLock()) {
            granted_ = true;
            if (lock_->isLocked()) listen();
            return;
        }
        if (askRunningCopy(deadline)) {
            reached_ = true;
            return;
        }
        if (deadline.hasExpired()) return;
        QThread::msleep(retryPauseMilliseconds);
    }
}

// The lock goes last, once the settings are written and the socket is closed.
SingleInstance::~SingleInstance() { server_.reset(); }

// True when this copy may run: it took the lock, or the folder cannot hold
// one. Qt takes over the lock of a dead process on this machine by itself.
// Any other lock (one made on another machine that shares the folder, or by
// an earlier system on this host's name, or one left empty or cut short when
// the power went while it was written) goes when no running copy anywhere
// holds it; one that is only just being written is left to the copy writing
// it.
bool SingleInstance::takeLock() {
    const QByteArray name = QFile::encodeName(lock_->fileName());
    if (!onlyLocksAt(name)) return true;
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError) return true;
    if (justWritten(lock_->fileName())) return false;
    return lock_->removeStaleLockFile() && lock_->tryLock(0);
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
