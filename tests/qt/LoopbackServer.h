// A small web server on 127.0.0.1 for the tests of the real HTTP transport:
// it answers each GET with raw bytes scripted for its path, so a test can
// give any answer a server might, good, broken or hostile.
#pragma once

#include <QByteArray>
#include <QTcpServer>

#include <chrono>
#include <map>
#include <optional>
#include <string>

class QTcpSocket;

namespace tavrell::test {

// A path scripted with bytes gets them and the connection is closed; a path
// scripted with nothing is closed unanswered; a path not scripted at all is
// held open without an answer, as a stalled server would. A path scripted
// with a stream gets an answer that does not end, yet the server itself
// always stops after a while.
class LoopbackServer {
public:
    // `head`, then `piece` again and again: every `interval`, or as fast as
    // the client takes them when the interval is zero, until `duration` has
    // passed; then the connection is closed. Only as much is written as the
    // client reads, so the server's own memory stays small.
    struct Stream {
        QByteArray head;
        QByteArray piece;
        std::chrono::milliseconds interval{0};
        std::chrono::milliseconds duration{3000};
    };

    LoopbackServer();
    ~LoopbackServer();

    // The full address of `path` on this server.
    std::string address(const std::string& path) const;
    quint16 port() const { return server_.serverPort(); }
    void script(const QByteArray& path, std::optional<QByteArray> reply);
    void script(const QByteArray& path, Stream stream);
    // How often `path` has been asked for.
    int requests(const QByteArray& path) const;
    // How many connections that asked for `path` the client has closed
    // while the server still held them open.
    int hangUps(const QByteArray& path) const;
    // How many connections have been opened to the server, whatever came
    // over them.
    int connections() const { return connections_; }

private:
    void accept();
    void read(QTcpSocket& connection);
    void startStream(QTcpSocket& connection, const Stream& stream);
    void close(QTcpSocket& connection);
    void closedByClient(QTcpSocket& connection);

    QTcpServer server_;
    std::map<QByteArray, std::optional<QByteArray>> replies_;
    std::map<QByteArray, Stream> streams_;
    std::map<QTcpSocket*, QByteArray> heads_;
    // The path of each connection the server has not closed itself.
    std::map<QTcpSocket*, QByteArray> open_;
    std::map<QByteArray, int> requests_;
    std::map<QByteArray, int> hangUps_;
    int connections_ = 0;
};

}  // namespace tavrell::test
