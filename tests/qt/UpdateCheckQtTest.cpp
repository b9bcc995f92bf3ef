// The update check through the real HTTP transport, against a small web
// server the test runs on 127.0.0.1: each kind of answer a server can give
// ends the check with the code the player would be told about.
#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/Versionwindow.h"
#include "qt/QtPlatform.h"
#include "qt/QtTimerDriver.h"
#include "tests/qt/LoopbackServer.h"
#include "toolkit/Application.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavrell::test {
namespace {

QByteArray document(const std::string& version) {
    return QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                                     "<key>productVersion</key><string>" + version + "</string>\n"
                                     "<key>productPageURL</key><string>https://www.hushgrove.example/new.html</string>\n"
                                     "</dict></plist>\n");
}

struct UpdateCheckQtTest : ::testing::Test {
    qt::QtPlatform platform;
    qt::QtTimerDriver timers;
    std::unique_ptr<tk::Application> application = std::make_unique<tk::Application>(platform, timers);
    tk::Window& owner = application->adopt(std::make_unique<tk::Window>());
    MacPADVersionCheckSocket& socket = owner.add<MacPADVersionCheckSocket>("versionsocket");
    LoopbackServer server;

    ~UpdateCheckQtTest() override {
        application.reset();
        // The update window's widgets and the finished replies go after the event.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs one manual check of `path` and waits for its result; -1 when none
    // came within the time a check is allowed.
    int check(const std::string& path) {
        QEventLoop loop;
        int code = -1;
        socket.Finished = [&](int result) {
            code = result;
            loop.quit();
        };
        QTimer::singleShot(35000, &loop, &QEventLoop::quit);
        socket.CheckVersion(server.address(path), false);
        loop.exec();
        socket.Finished = nullptr;
        return code;
    }
};

TEST_F(UpdateCheckQtTest, NewerVersionOpensTheUpdateWindow) {
    // HTTP/1.0 without a length: the body ends where the server closes.
    server.script("/updates/tavrell.xml",
                  "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n" + document(platform.shortVersion() + ".1"));
    EXPECT_EQ(5, check("/updates/tavrell.xml"));
    auto* window = application->findOpen<Versionwindow>();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("https://www.hushgrove.example/new.html", window->productURL);
    window->Close();
}

TEST_F(UpdateCheckQtTest, ServerAnswersThatAreNoDocumentFail) {
    server.script("/missing.xml", "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nNot Found");
    // Were the redirect followed, the document it leads to would offer an update.
    server.script("/moved.xml",
                  "HTTP/1.0 301 Moved Permanently\r\nLocation: /updates/tavrell.xml\r\nContent-Length: 20\r\n\r\n"
                  "<html>Moved</html>\r\n");
    server.script("/updates/tavrell.xml",
                  "HTTP/1.0 200 OK\r\n\r\n" + document(platform.shortVersion() + ".1"));
    server.script("/closed.xml", std::nullopt);

    EXPECT_EQ(3, check("/missing.xml"));
    EXPECT_EQ(3, check("/moved.xml"));
    EXPECT_EQ(2, check("/closed.xml"));
    EXPECT_EQ(0, server.requests("/updates/tavrell.xml"));
    EXPECT_EQ(nullptr, application->findOpen<Versionwindow>());
}

}  // namespace
}  // namespace tavrell::test
