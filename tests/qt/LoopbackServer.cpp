// The tests' web server on 127.0.0.1; see LoopbackServer.h.
#include "tests/qt/LoopbackServer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavrell::test {

namespace {

// What a fast stream hands the socket at a time, and how much it lets wait
// there unsent: enough to keep a reader busy, little enough to stay small.
constexpr qint64 batchBytes = 16 * 1024;

QByteArray batchOf(const QByteArray& piece) {
    QByteArray batch;
    while (batch.size() < batchBytes) batch += piece;
    return batch;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
}

// The connections are the server's children; they go with it, without
// calling back into the maps that are gone by then.
LoopbackServer::~LoopbackServer() {
    for (auto* connection : server_.findChildren<QTcpSocket*>()) connection->disconnect();
    server_.close();
}

std::string LoopbackServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
}

void LoopbackServer::script(const QByteArray& path, std::optional<QByteArray> reply) {
    replies_[path] = std::move(reply);
}

void LoopbackServer::script(const QByteArray& path, Stream stream) { streams_[path] = std::move(stream); }

int LoopbackServer::requests(const QByteArray& path) const {
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

int LoopbackServer::hangUps(const QByteArray& path) const {
    const auto found = hangUps_.find(path);
    return found == hangUps_.end() ? 0 : found->second;
}

void LoopbackServer::accept() {
    while (auto* connection = server_.nextPendingConnection()) {
        ++connections_;
        heads_[connection];
        QObject::connect(connection, &QTcpSocket::disconnected, connection, [this, connection] {
            closedByClient(*connection);
            connection->deleteLater();
        });
        QObject::connect(connection, &QTcpSocket::readyRead, connection, [this, connection] { read(*connection); });
    }
}

// Waits for the whole request head, then answers by the path in its first line.
void LoopbackServer::read(QTcpSocket& connection) {
    const auto head = heads_.find(&connection);
    if (head == heads_.end()) {
        connection.readAll();  // anything after the head is not looked at
        return;
    }
    head->second += connection.readAll();
    if (!head->second.contains("\r\n\r\n")) return;
    const QByteArray path = head->second.split(' ').value(1);
    heads_.erase(head);
    ++requests_[path];
    open_[&connection] = path;
    if (const auto stream = streams_.find(path); stream != streams_.end()) {
        startStream(connection, stream->second);
        return;
    }
    const auto reply = replies_.find(path);
    if (reply == replies_.end()) return;
    if (reply->second) connection.write(*reply->second);
    close(connection);
}

void LoopbackServer::startStream(QTcpSocket& connection, const Stream& stream) {
    connection.write(stream.head);
    const QDeadlineTimer end(stream.duration);
    auto* tick = new QTimer(&connection);
    QObject::connect(tick, &QTimer::timeout, &connection, [this, &connection, end] {
        if (end.hasExpired()) close(connection);
    });
    tick->start(20);
    if (stream.interval.count() > 0) {
        auto* drip = new QTimer(&connection);
        QObject::connect(drip, &QTimer::timeout, &connection, [&connection, piece = stream.piece] {
            if (connection.state() == QAbstractSocket::ConnectedState) connection.write(piece);
        });
        drip->start(stream.interval);
        return;
    }
    // As fast as the client reads: a new batch each time the last one left.
    const auto topUp = [&connection, batch = batchOf(stream.piece)] {
        if (connection.state() == QAbstractSocket::ConnectedState && connection.bytesToWrite() < batchBytes) {
            connection.write(batch);
        }
    };
    QObject::connect(&connection, &QTcpSocket::bytesWritten, &connection, topUp);
    topUp();
}

void LoopbackServer::close(QTcpSocket& connection) {
    if (!open_.erase(&connection)) return;
    for (auto* timer : connection.findChildren<QTimer*>()) timer->stop();
    connection.disconnectFromHost();
}

void LoopbackServer::closedByClient(QTcpSocket& connection) {
    heads_.erase(&connection);
    const auto open = open_.find(&connection);
    if (open == open_.end()) return;
    ++hangUps_[open->second];
    open_.erase(open);
}

}  // namespace tavrell::test
