// The HTTP transport against a web server the test runs on 127.0.0.1: what
// the game gets back for each kind of answer, that no redirect is followed
// and no other protocol spoken, that a body or a head past its limit fails,
// that a cancelled request stays quiet, that a server which never ends its
// answer costs the program little and lets go of it in time, and that a
// name server which never answers holds nothing up.
#include "qt/HttpTransfer.h"
#include "qt/QtPlatform.h"
#include "tests/qt/HangingLookup.h"
#include "tests/qt/LoopbackServer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>

namespace tavrell::test {
namespace {

// What a check cost the process while it ran.
struct Watched {
    int replies = 0;
    tk::HttpReply reply;
    double seconds = 0;      // from the request to the reply
    double cpuSeconds = 0;   // of the whole process, every thread
    double growthMiB = 0;    // the most the resident memory rose over its start
};

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    ADD_FAILURE() << "no VmRSS in /proc/self/status";
    return 0;
}

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Fetches `url` with the time limit `limit`, looking at the process's memory
// every few milliseconds until the reply has come (or 5 seconds have gone).
// The wait sleeps in an event loop: QTest::qWait would spin and spoil the
// measure of CPU time.
Watched watch(const std::string& url, std::chrono::milliseconds limit) {
    Watched watched;
    const long startKiB = residentKiB();
    long peakKiB = startKiB;
    const double startCpu = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] { peakKiB = std::max(peakKiB, residentKiB()); });
    sample.start(5);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    {
        qt::HttpTransfer transfer(url, [&](const tk::HttpReply& reply) {
            watched.reply = reply;
            watched.seconds = double(clock.elapsed()) / 1000;
            ++watched.replies;
            loop.quit();
        }, limit);
        loop.exec();
    }
    peakKiB = std::max(peakKiB, residentKiB());
    watched.cpuSeconds = cpuSeconds() - startCpu;
    watched.growthMiB = double(peakKiB - startKiB) / 1024;
    return watched;
}

// A whole answer whose status line and headers, the blank line after them
// included, come to exactly `bytes`.
QByteArray answerWithHeadOf(qsizetype bytes) {
    const QByteArray start = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nX-Filler: ";
    const QByteArray end = "\r\n\r\n";
    return start + QByteArray(bytes - start.size() - end.size(), 'f') + end + "ok";
}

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
    constexpr qsizetype headLimit = 64 * 1024;
    server.script("/sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Kind: Sized\r\n\r\nhello");
    server.script("/unsized", "HTTP/1.0 200 OK\r\n\r\nuntil the end");
    server.script("/missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot Found");
    server.script("/broken", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops");
    server.script("/moved", "HTTP/1.1 301 Moved Permanently\r\nLocation: /sized\r\nContent-Length: 5\r\n\r\nmoved");
    server.script("/closed", std::nullopt);
    server.script("/big", "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(big.size()) + "\r\n\r\n" + big);
    server.script("/unsized-big", "HTTP/1.0 200 OK\r\n\r\n" + big);
    server.script("/head-at-limit", answerWithHeadOf(headLimit));
    server.script("/head-over-limit", answerWithHeadOf(headLimit + 1));

    struct Case {
        const char* name;
        std::string url;
        bool failed;
        int status;
        std::string content;
        int connections;   // opened to the test's server
    };
    QTcpServer unused;
    ASSERT_TRUE(unused.listen(QHostAddress::LocalHost));
    const std::string refused = "http://127.0.0.1:" + std::to_string(unused.serverPort()) + "/";
    unused.close();
    const Case cases[] = {
        {"200 with a length", server.address("/sized"), false, 200, "hello", 1},
        {"200 ended by closing", server.address("/unsized"), false, 200, "until the end", 1},
        {"404 is an answer", server.address("/missing"), false, 404, "Not Found", 1},
        {"500 is an answer", server.address("/broken"), false, 500, "oops", 1},
        {"301 is not followed", server.address("/moved"), false, 301, "moved", 1},
        {"closed before replying", server.address("/closed"), true, 0, "", 1},
        {"refused", refused, true, 0, "", 0},
        {"body over the limit", server.address("/big"), true, 0, "", 1},
        {"body over the limit, no length", server.address("/unsized-big"), true, 0, "", 1},
        {"status line and headers at the limit", server.address("/head-at-limit"), false, 200, "ok", 1},
        {"status line and headers a byte over it", server.address("/head-over-limit"), true, 0, "", 1},
        {"not a web address", "file:///etc/hostname", true, 0, "", 0},
        // curl speaks it, and would wait there for the server's greeting.
        {"another protocol, at the test's server", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/", true,
         0, "", 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const int connectionsBefore = server.connections();
        const tk::HttpReply reply = fetch(row.url);
        EXPECT_EQ(row.failed, reply.failed);
        EXPECT_EQ(row.status, reply.status);
        EXPECT_EQ(row.content, reply.content);
        EXPECT_EQ(row.connections, server.connections() - connectionsBefore);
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps("/held") == 1; }, 500));
    QTest::qWait(50);
    EXPECT_EQ(0, replies);
}

// Whatever a server sends, and however long it goes on, a check ends in a
// failure by its time limit, holding little memory and little of the CPU.
TEST_F(HttpTransferTest, HostileServersCostLittleAndFailInTime) {
    using namespace std::chrono_literals;
    const QByteArray block(4096, 'a');
    server.script("/header-lines", LoopbackServer::Stream{"HTTP/1.1 200 OK\r\n", "X-Filler: 0123456789abcdef\r\n"});
    server.script("/header-line", LoopbackServer::Stream{"HTTP/1.1 200 OK\r\nX-Filler: ", block});
    server.script("/status-line", LoopbackServer::Stream{"HTTP/1.1 200 ", block});
    server.script("/body", LoopbackServer::Stream{"HTTP/1.1 200 OK\r\n\r\n", block});
    server.script("/chunks", LoopbackServer::Stream{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                                                    "1000\r\n" + block + "\r\n"});
    server.script("/drip", LoopbackServer::Stream{"HTTP/1.1 200 OK\r\n", "X-Drip: 1\r\n", 10ms});
    server.script("/drip-body", LoopbackServer::Stream{"HTTP/1.1 200 OK\r\n\r\n", "x", 10ms});
    const char* const paths[] = {"/header-lines", "/header-line", "/status-line", "/body",
                                 "/chunks",       "/drip",        "/drip-body",   "/silence"};
    constexpr auto limit = 1000ms;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const Watched watched = watch(server.address(path), limit);
        EXPECT_EQ(1, watched.replies);
        EXPECT_TRUE(watched.reply.failed);
        EXPECT_LT(watched.seconds, 1.5);
        EXPECT_LT(watched.growthMiB, 16);
        // A flood is refused within milliseconds; a drip or silence takes the
        // whole second, most of which a reader waiting on its socket sleeps.
        EXPECT_LT(watched.cpuSeconds, 0.3);
    }
}

// When a check fails, out of time or flooded, its connection is closed at
// once, and the next check reaches the server as if nothing had happened.
TEST_F(HttpTransferTest, FailedCheckLetsGoOfTheServer) {
    using namespace std::chrono_literals;
    server.script("/sized", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    server.script("/drip", LoopbackServer::Stream{"HTTP/1.1 200 OK\r\n", "X-Drip: 1\r\n", 10ms});
    server.script("/header-lines", LoopbackServer::Stream{"HTTP/1.1 200 OK\r\n", "X-Filler: 0123456789abcdef\r\n"});
    for (const char* path : {"/silence", "/drip", "/header-lines"}) {
        SCOPED_TRACE(path);
        const int sizedBefore = server.requests("/sized");
        EXPECT_TRUE(watch(server.address(path), 300ms).reply.failed);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.hangUps(path) == 1; }, 500));
        const Watched next = watch(server.address("/sized"), 2000ms);
        EXPECT_EQ(sizedBefore + 1, server.requests("/sized"));
        EXPECT_FALSE(next.reply.failed);
        EXPECT_EQ(200, next.reply.status);
        EXPECT_EQ("hello", next.reply.content);
    }
}

// A name server that never answers holds nothing up: a check dropped while
// its host is looked up goes at once, and one left to run fails at its time
// limit, while both lookups still hang.
TEST_F(HttpTransferTest, ALookupThatHangsHoldsNothingUp) {
    using namespace std::chrono_literals;
    const HangingLookup lookup("lookup-hangs.tavrell.test");
    const std::string address = "http://lookup-hangs.tavrell.test/updates/tavrell.xml";

    int replies = 0;
    auto dropped = platform.httpGet(address, [&](const tk::HttpReply&) { ++replies; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.waiting() == 1; }, 10000));
    dropped.reset();
    EXPECT_EQ(1, lookup.waiting());

    const Watched timedOut = watch(address, 500ms);
    EXPECT_EQ(1, timedOut.replies);
    EXPECT_TRUE(timedOut.reply.failed);
    EXPECT_LT(timedOut.seconds, 2.5);
    EXPECT_EQ(2, lookup.waiting());
    QTest::qWait(20);
    EXPECT_EQ(0, replies);
}

}  // namespace
}  // namespace tavrell::test
