// The HTTP transport against a web server the test runs on 127.0.0.1: what
// the game gets back for each kind of answer, that no redirect is followed,
// that a body past the limit fails, and that a cancelled request stays quiet.
#include "qt/HttpTransfer.h"
#include "qt/QtPlatform.h"
#include "tests/qt/LoopbackServer.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavrell::test {
namespace {

struct HttpTransferTest : ::testing::Test {
    qt::QtPlatform platform;
    LoopbackServer server;

    // Fetches `url` and waits for the one reply.
    tk::HttpReply fetch(const std::string& url) {
        int replies = 0;
        tk::HttpReply answer;
        auto request = platform.httpGet(url, [&](const tk::HttpReply& reply) {
            answer = reply;
            ++replies;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return replies > 0; }, 10000));
        QTest::qWait(20);
        EXPECT_EQ(1, replies);
        return answer;
    }
};

TEST_F(HttpTransferTest, EachKindOfAnswer) {
    const QByteArray big(qint64{tk::kHttpReplyLimit} + 1, 'x');
    server.script("/sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Kind: Sized\r\n\r\nhello");
    server.script("/unsized", "HTTP/1.0 200 OK\r\n\r\nuntil the end");
    server.script("/missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot Found");
    server.script("/broken", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops");
    server.script("/moved", "HTTP/1.1 301 Moved Permanently\r\nLocation: /sized\r\nContent-Length: 5\r\n\r\nmoved");
    server.script("/closed", std::nullopt);
    server.script("/big", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(big.size()) + "\r\n\r\n" + big);
    server.script("/unsized-big", "HTTP/1.0 200 OK\r\n\r\n" + big);

    struct Case {
        const char* name;
        std::string url;
        bool failed;
        int status;
        std::string content;
    };
    QTcpServer unused;
    ASSERT_TRUE(unused.listen(QHostAddress::LocalHost));
    const std::string refused = "http://127.0.0.1:" + std::to_string(unused.serverPort()) + "/";
    unused.close();
    const Case cases[] = {
        {"200 with a length", server.address("/sized"), false, 200, "hello"},
        {"200 ended by closing", server.address("/unsized"), false, 200, "until the end"},
        {"404 is an answer", server.address("/missing"), false, 404, "Not Found"},
        {"500 is an answer", server.address("/broken"), false, 500, "oops"},
        {"301 is not followed", server.address("/moved"), false, 301, "moved"},
        {"closed before replying", server.address("/closed"), true, 0, ""},
        {"refused", refused, true, 0, ""},
        {"body over the limit", server.address("/big"), true, 0, ""},
        {"body over the limit, no length", server.address("/unsized-big"), true, 0, ""},
        {"not a web address", "file:///etc/hostname", true, 0, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const tk::HttpReply reply = fetch(row.url);
        EXPECT_EQ(row.failed, reply.failed);
        EXPECT_EQ(row.status, reply.status);
        EXPECT_EQ(row.content, reply.content);
    }
    // The 301 pointed at /sized; had it been followed, /sized would show twice.
    EXPECT_EQ(1, server.requests("/sized"));
    EXPECT_EQ("Sized", fetch(server.address("/sized")).headers["x-kind"]);
}

TEST_F(HttpTransferTest, DestroyedRequestNeverAnswers) {
    int replies = 0;
    auto request = platform.httpGet(server.address("/held"), [&](const tk::HttpReply&) { ++replies; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests("/held") == 1; }, 10000));
    request.reset();
    QTest::qWait(50);
    EXPECT_EQ(0, replies);
}

}  // namespace
}  // namespace tavrell::test
