// The tests' web server on 127.0.0.1; see LoopbackServer.h.
#include "tests/qt/LoopbackServer.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace tavrell::test {

LoopbackServer::LoopbackServer() {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
}

std::string LoopbackServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
}

void LoopbackServer::script(const QByteArray& path, std::optional<QByteArray> reply) {
    replies_[path] = std::move(reply);
}

int LoopbackServer::requests(const QByteArray& path) const {
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

void LoopbackServer::accept() {
    while (auto* connection = server_.nextPendingConnection()) {
        QObject::connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
        QObject::connect(connection, &QTcpSocket::readyRead, connection, [this, connection] { read(*connection); });
    }
}

// Waits for the whole request head, then answers by the path in its first line.
void LoopbackServer::read(QTcpSocket& connection) {
    QByteArray& head = heads_[&connection];
    head += connection.readAll();
    if (!head.contains("\r\n\r\n")) return;
    const QByteArray path = head.split(' ').value(1);
    heads_.erase(&connection);
    ++requests_[path];
    const auto reply = replies_.find(path);
    if (reply == replies_.end()) return;
    if (reply->second) connection.write(*reply->second);
    connection.disconnectFromHost();
}

}  // namespace tavrell::test
