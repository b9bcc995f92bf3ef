// A small web server on 127.0.0.1 for the tests of the real HTTP transport:
// it answers each GET with raw bytes scripted for its path, so a test can
// give any answer a server might, good or broken.
#pragma once

#include <QByteArray>
#include <QTcpServer>

#include <map>
#include <optional>
#include <string>

class QTcpSocket;

namespace tavrell::test {

// A path scripted with bytes gets them and the connection is closed; a path
// scripted with nothing is closed unanswered; a path not scripted at all is
// held open without an answer, as a stalled server would.
class LoopbackServer {
public:
    LoopbackServer();

    // The full address of `path` on this server.
    std::string address(const std::string& path) const;
    void script(const QByteArray& path, std::optional<QByteArray> reply);
    // How often `path` has been asked for.
    int requests(const QByteArray& path) const;

private:
    void accept();
    void read(QTcpSocket& connection);

    QTcpServer server_;
    std::map<QByteArray, std::optional<QByteArray>> replies_;
    std::map<QTcpSocket*, QByteArray> heads_;
    std::map<QByteArray, int> requests_;
};

}  // namespace tavrell::test
