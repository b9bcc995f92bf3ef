// One running game per settings folder; see SingleInstance.h.
#include "qt/SingleInstance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace tavrell::qt {

namespace {

// The one thing a peer may say.
const QByteArray comeForwardRequest = QByteArrayLiteral("tavrell: come forward\n");

// How long a peer has to say it, and a later start to be heard.
constexpr int peerTimeLimitMilliseconds = 1000;
constexpr int connectTimeLimitMilliseconds = 250;
constexpr int retryPauseMilliseconds = 100;
// A lock file younger than this may still be being written by its copy.
constexpr qint64 newLockMilliseconds = 2000;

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

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& lockFile, std::function<void()> comeForward)
    : comeForward_(std::move(comeForward)) {
    const QString lockName = QFile::decodeName(lockFile.c_str());
    const QString folder = QFileInfo(lockName).absolutePath();
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(lockName);
    // A game stays open for days; only a lock whose process is gone is stale.
    lock_->setStaleLockTime(0);
    serverName_ = serverNameFor(folder);

    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (takeLock()) {
            granted_ = true;
            if (lock_->isLocked()) listen();
            return;
        }
        if (askRunningCopy() || waited.elapsed() >= reachLimitMilliseconds) return;
        QThread::msleep(retryPauseMilliseconds);
    }
}

// The lock goes last, once the settings are written and the socket is closed.
SingleInstance::~SingleInstance() { server_.reset(); }

// True when this copy may run: it took the lock, or the folder cannot hold
// one. Qt takes over the lock of a dead process on this machine by itself.
// A lock it cannot judge by its process (one made on another machine that
// shares the folder, or one left empty or cut short when the power went while
// it was written) goes only when no running copy anywhere holds it open; one
// that is only just being written is left to the copy writing it.
bool SingleInstance::takeLock() {
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError) return true;
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock_->getLockInfo(&pid, &host, &application)) {
        if (host.isEmpty() || host == QSysInfo::machineHostName()) return false;
    } else {
        const QDateTime written = QFileInfo(lock_->fileName()).lastModified();
        if (std::abs(written.msecsTo(QDateTime::currentDateTime())) < newLockMilliseconds) return false;
    }
    return lock_->removeStaleLockFile() && lock_->tryLock(0);
}

bool SingleInstance::askRunningCopy() const {
    QLocalSocket socket;
    socket.connectToServer(serverName_, QIODevice::WriteOnly);
    if (!socket.waitForConnected(connectTimeLimitMilliseconds)) return false;
    socket.write(comeForwardRequest);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(connectTimeLimitMilliseconds)) return false;
    }
    socket.disconnectFromServer();
    return true;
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
// gone), then lets it go; only the exact request brings the table forward.
void SingleInstance::readRequest(QLocalSocket& peer) {
    const bool gone = peer.state() != QLocalSocket::ConnectedState;
    if (peer.bytesAvailable() < comeForwardRequest.size() && !gone) return;
    const bool asked = peer.read(comeForwardRequest.size()) == comeForwardRequest;
    peer.disconnect();
    peer.abort();
    peer.deleteLater();
    if (asked) comeForward_();
}

}  // namespace tavrell::qt
