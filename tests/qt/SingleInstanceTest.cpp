// One running game per settings folder: the lock and the request to come
// forward on their own, then the real program started twice on one folder.
#include "qt/SingleInstance.h"
#include "tests/qt/GameProcess.h"
#include "tests/support/Files.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

// Far beyond what any step here takes, yet short enough that a test that
// fails still ends soon.
constexpr int wait = 10000;

constexpr const char* lockName = "com.hushgrove.tavrell.lock";

fs::path pathOf(const QTemporaryDir& folder) { return fs::path(QFile::encodeName(folder.path()).toStdString()); }

// A process number that no process has any more.
qint64 deadProcessNumber() {
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    gone.waitForStarted(wait);
    const qint64 number = gone.processId();
    gone.waitForFinished(wait);
    return number;
}

// The lines Qt's lock file holds: process number, program, host, machine and boot.
std::string lockLines(qint64 pid, const QByteArray& program, const QByteArray& host, const QByteArray& machine,
                      const QByteArray& boot) {
    return (QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + machine + '\n' + boot + '\n').toStdString();
}

TEST(SingleInstance, TheFirstHoldsItsFolderAndALaterOneCallsItForward) {
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path folder = pathOf(scratch) / "config";   // made by the first
    int calls = 0;
    int laterCalls = 0;
    std::optional<qt::SingleInstance> first;
    first.emplace(folder / lockName, [&] { ++calls; });
    ASSERT_TRUE(first->granted());
    EXPECT_TRUE(fs::exists(folder / lockName));

    {
        const qt::SingleInstance later(folder / lockName, [&] { ++laterCalls; });
        EXPECT_FALSE(later.granted());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, wait));

    // Two days on, the running copy's lock is old but still its own.
    fs::last_write_time(folder / lockName, fs::file_time_type::clock::now() - std::chrono::hours(48));
    {
        const qt::SingleInstance later(folder / lockName, [&] { ++laterCalls; });
        EXPECT_FALSE(later.granted());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 2; }, wait));

    const qt::SingleInstance elsewhere(pathOf(scratch) / "other" / lockName, [&] { ++laterCalls; });
    EXPECT_TRUE(elsewhere.granted());

    // Once it has gone, the next copy holds the folder, also where a killed
    // copy left something in the socket's place.
    const QString socket = first->serverName();
    first.reset();
    EXPECT_FALSE(fs::exists(folder / lockName));
    EXPECT_FALSE(QFile::exists(socket));
    writeText(QFile::encodeName(socket).toStdString(), "left behind");
    int nextCalls = 0;
    const qt::SingleInstance next(folder / lockName, [&] { ++nextCalls; });
    EXPECT_TRUE(next.granted());
    {
        const qt::SingleInstance later(folder / lockName, [&] { ++laterCalls; });
        EXPECT_FALSE(later.granted());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return nextCalls == 1; }, wait));
    EXPECT_EQ(2, calls);
    EXPECT_EQ(0, laterCalls);
}

TEST(SingleInstance, ALockThatNoRunningCopyHoldsIsTakenOver) {
    const QByteArray program = QCoreApplication::applicationName().toUtf8();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    struct Row {
        const char* name;
        std::string lock;
    };
    const Row rows[] = {
        {"killed", lockLines(deadProcessNumber(), program, host, machine, boot)},
        {"the power went, and its number is another program's now", lockLines(1, program, host, machine, "an-earlier-boot")},
        {"made on another machine that shares the folder", lockLines(1, program, "elsewhere", "another-machine", "its-boot")},
        {"left empty", ""},
        {"cut short", "12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        writeText(pathOf(scratch) / lockName, row.lock);
        fs::last_write_time(pathOf(scratch) / lockName, fs::file_time_type::clock::now() - std::chrono::hours(1));
        const qt::SingleInstance instance(pathOf(scratch) / lockName, [] {});
        EXPECT_TRUE(instance.granted());
    }
}

// Another machine's copy that still runs holds its lock open; it cannot be
// reached from here, so a start gives up after a short while.
TEST(SingleInstance, AnotherMachinesRunningCopyKeepsItsLock) {
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path file = pathOf(scratch) / lockName;
    QLockFile running(QFile::decodeName(file.c_str()));
    ASSERT_TRUE(running.tryLock(0));
    writeText(file, lockLines(1, "tavrell", "elsewhere", "another-machine", "its-boot"));

    QElapsedTimer took;
    took.start();
    const qt::SingleInstance instance(file, [] {});
    EXPECT_FALSE(instance.granted());
    EXPECT_LT(took.elapsed(), qt::SingleInstance::reachLimitMilliseconds + 2000);
    EXPECT_TRUE(fs::exists(file));
}

// Whoever connects can bring the table forward and nothing else: whatever
// else it says, or if it says nothing, it is let go.
TEST(SingleInstance, APeerIsHeardOnlyForTheRequestAndLetGo) {
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    int calls = 0;
    const qt::SingleInstance running(pathOf(scratch) / lockName, [&] { ++calls; });
    ASSERT_TRUE(running.granted());

    struct Row {
        const char* name;
        QByteArray says;
        bool staysConnected;
    };
    const Row rows[] = {
        {"nothing, and waits", {}, true},
        {"something else", "open the settings file\n", false},
        {"a flood", QByteArray(1 << 20, 'x'), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QLocalSocket peer;
        peer.connectToServer(running.serverName());
        ASSERT_TRUE(peer.waitForConnected(wait));
        peer.write(row.says);
        if (!row.staysConnected) peer.disconnectFromServer();
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, wait));
        QCoreApplication::processEvents();
        EXPECT_EQ(0, calls);
    }

    // It still answers a later start.
    const qt::SingleInstance later(pathOf(scratch) / lockName, [] {});
    EXPECT_FALSE(later.granted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, wait));
}

// A settings file with a bank of 1234.56 and no dealer name.
constexpr const char* settings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "\t<key>DoNotShowReminder</key>\n\t<true/>\n"
    "\t<key>moneyamounttext</key>\n\t<string>Bank: $1234.56</string>\n"
    "\t<key>versionnumberlastused</key>\n\t<integer>254</integer>\n"
    "</dict>\n</plist>\n";

TEST(SingleInstanceProgram, ASecondStartEndsAtOnceAndLeavesTheSettingsAlone) {
    const Folders folders;
    const fs::path settingsFile = folders.config("one") / "com.hushgrove.tavrell";
    fs::create_directories(settingsFile.parent_path());
    writeText(settingsFile, settings);
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(settingsFile, stamp);

    std::optional<Game> first;
    first.emplace(folders, folders.config("one"), "first");
    ASSERT_TRUE(first->opened());

    Game second(folders, folders.config("one"), "second");
    EXPECT_EQ(0, second.ended());
    EXPECT_FALSE(second.tableOpened());
    EXPECT_TRUE(first->running());
    EXPECT_EQ(settings, contentsOf(settingsFile));
    EXPECT_EQ(stamp, fs::last_write_time(settingsFile));

    // A copy that was killed left its lock and its socket behind; the next
    // start takes both over, and a start after that is sent back to it.
    first->kill();
    first.reset();
    Game third(folders, folders.config("one"), "third");
    EXPECT_TRUE(third.opened());
    Game fourth(folders, folders.config("one"), "fourth");
    EXPECT_EQ(0, fourth.ended());
    EXPECT_FALSE(fourth.tableOpened());

    // Another settings folder is another game.
    Game elsewhere(folders, folders.config("two"), "elsewhere");
    EXPECT_TRUE(elsewhere.opened());
    EXPECT_TRUE(third.running());
}

}  // namespace
}  // namespace tavrell::test
