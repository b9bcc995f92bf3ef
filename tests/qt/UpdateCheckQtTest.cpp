// The update check through the real HTTP transport, against a small web
// server the test runs on 127.0.0.1: each kind of answer a server can give
// ends the check with the code the player would be told about. And what the
// check costs the rest of the game: a start that checks nothing never loads
// libcurl, a check without it fails like any other, and a name server that
// never answers holds up neither the game nor its end.
#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/Versionwindow.h"
#include "qt/QtPlatform.h"
#include "qt/QtTimerDriver.h"
#include "settings/PropertyList.h"
#include "settings/SettingsSchema.h"
#include "shell/Addresses.h"
#include "shell/app.h"
#include "tests/qt/ProgramProcess.h"
#include "tests/qt/HangingLookup.h"
#include "tests/qt/LoopbackServer.h"
#include "tests/qt/QtProgram.h"
#include "tests/support/Files.h"
#include "toolkit/Application.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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

// Without libcurl a check fails as one the server refused, which a manual
// check reports with its usual message. Each case runs in a fresh copy of
// this test program, whose loader finds something else by libcurl's name
// first; the server offers an update, so a check that reached it would say
// so.
TEST_F(UpdateCheckQtTest, WithoutLibcurlACheckFailsAsAnyOther) {
    namespace fs = std::filesystem;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    server.script("/updates/tavrell.xml",
                  "HTTP/1.0 200 OK\r\n\r\n" + document(platform.shortVersion() + ".1"));
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path folder = QFile::encodeName(scratch.path()).toStdString();
    Dl_info libc{};
    ASSERT_NE(0, dladdr(dlsym(RTLD_DEFAULT, "getpid"), &libc));
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> make;
    } rows[] = {
        {"not a library at all", [](const fs::path& file) { writeText(file, ""); }},
        {"a library without curl's functions", [&](const fs::path& file) { fs::create_symlink(libc.dli_fname, file); }},
    };
    const QByteArray searched = qgetenv("LD_LIBRARY_PATH");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(folder / "libcurl.so.4");
        row.make(folder / "libcurl.so.4");
        qputenv("LD_LIBRARY_PATH", QFile::encodeName(scratch.path()));
        // The copy ends at once, leaving behind none of the folders it made.
        const auto checkAndEnd = [&] {
            const int code = check("/updates/tavrell.xml");
            scratch.remove();
            std::_Exit(code);
        };
        EXPECT_EXIT(checkAndEnd(), testing::ExitedWithCode(2), "");
        if (searched.isNull()) qunsetenv("LD_LIBRARY_PATH");
        else qputenv("LD_LIBRARY_PATH", searched);
    }
}

// Whether the process has libcurl mapped.
bool mapsLibcurl(qint64 process) {
    return contentsOf("/proc/" + std::to_string(process) + "/maps").find("/libcurl") != std::string::npos;
}

// The check at start-up is off unless the player turns it on; until a check
// runs, libcurl and the libraries it brings are not even mapped.
TEST(UpdateCheckCost, OnlyAStartThatChecksLoadsLibcurl) {
    const struct {
        const char* name;
        bool checks;
    } rows[] = {
        {"a first start", false},
        {"the check at start-up turned on", true},
    };
    const Folders folders;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto config = folders.config(row.name);
        if (row.checks) {
            std::filesystem::create_directories(config);
            Dictionary stored;
            stored.setValue("autoversioncheck", PlistValue(true));
            ASSERT_TRUE(XMLDictionary::SaveXML(stored, config / SettingsFileName));
        }
        Game game(folders, config, row.name);
        ASSERT_TRUE(game.opened());
        if (row.checks) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return mapsLibcurl(game.processId()); }, patience));
        } else {
            EXPECT_FALSE(mapsLibcurl(game.processId()));
        }
    }
}

// Every lookup of the update server's name hangs. Check for Updates while
// the start-up check is still looking it up drops that check at once, and
// Quit ends the game at once, while both lookups still hang.
TEST(UpdateCheckCost, ALookupThatHangsHoldsUpNeitherTheGameNorItsEnd) {
    const QString host = QUrl(QString::fromStdString(updateDocumentAddress())).host();
    if (host.isEmpty() || !QHostAddress(host).isNull()) GTEST_SKIP() << "the update address names no host to look up";
    const HangingLookup lookup(host.toStdString());
    StackedQtPlatform platform;
    Dictionary stored;
    stored.setValue("autoversioncheck", PlistValue(true));
    ASSERT_TRUE(XMLDictionary::SaveXML(stored, platform.preferencesFolder() / SettingsFileName));
    runProgram(platform, [&](Mainwin&) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return lookup.waiting() == 1; }, patience));
        EXPECT_TRUE(App().chooseMenuItem("HelpCheckForUpdates"));
        EXPECT_EQ(1, lookup.waiting());
        EXPECT_TRUE(QTest::qWaitFor([&] { return lookup.waiting() == 2; }, patience));
        EXPECT_TRUE(App().chooseMenuItem("FileQuit"));
    });
    EXPECT_EQ(1, platform.quits);
    EXPECT_EQ(2, lookup.waiting());
}

}  // namespace
}  // namespace tavrell::test
