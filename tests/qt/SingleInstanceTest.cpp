// One running game per settings folder: the lock and the request to come
// forward on their own, then the real program started on one folder while
// it runs, while it quits, and past what a stray file or another machine
// left at the lock's name.
#include "qt/SingleInstance.h"
#include "tests/qt/ProgramProcess.h"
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
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* lockName = "com.hushgrove.tavrell.lock";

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

// A later start, made as another copy of the game makes it: it blocks while
// it asks, and the copy here answers on this thread's event loop, which
// keeps turning meanwhile.
enum class Start { Runs, Reached, GaveUp };

Start startAlongside(const fs::path& lock) {
    Start start = Start::GaveUp;
    const std::unique_ptr<QThread> later(QThread::create([&] {
        const qt::SingleInstance instance(lock, [] { return true; });
        if (instance.granted()) start = Start::Runs;
        if (instance.reached()) start = Start::Reached;
    }));
    later->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return later->isFinished(); }, qt::SingleInstance::reachLimitMilliseconds + wait));
    later->wait();
    return start;
}

TEST(SingleInstance, TheFirstHoldsItsFolderAndALaterOneCallsItForward) {
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path folder = pathOf(scratch) / "config";   // made by the first
    int calls = 0;
    std::optional<qt::SingleInstance> first;
    first.emplace(folder / lockName, [&] {
        ++calls;
        return true;
    });
    ASSERT_TRUE(first->granted());
    EXPECT_TRUE(fs::exists(folder / lockName));

    EXPECT_EQ(Start::Reached, startAlongside(folder / lockName));
    EXPECT_EQ(1, calls);

    // Two days on, the running copy's lock is old but still its own.
    fs::last_write_time(folder / lockName, fs::file_time_type::clock::now() - std::chrono::hours(48));
    EXPECT_EQ(Start::Reached, startAlongside(folder / lockName));
    EXPECT_EQ(2, calls);

    const qt::SingleInstance elsewhere(pathOf(scratch) / "other" / lockName, [] { return true; });
    EXPECT_TRUE(elsewhere.granted());

    // Once it has gone, the next copy holds the folder, also where a killed
    // copy left something in the socket's place.
    const QString socket = first->serverName();
    first.reset();
    EXPECT_FALSE(fs::exists(folder / lockName));
    EXPECT_FALSE(QFile::exists(socket));
    writeText(QFile::encodeName(socket).toStdString(), "left behind");
    int nextCalls = 0;
    const qt::SingleInstance next(folder / lockName, [&] {
        ++nextCalls;
        return true;
    });
    EXPECT_TRUE(next.granted());
    EXPECT_EQ(Start::Reached, startAlongside(folder / lockName));
    EXPECT_EQ(1, nextCalls);
    EXPECT_EQ(2, calls);
}

// A copy that is still starting, or already quitting, has no table to bring
// forward and does not answer; the later start keeps asking until it is
// answered, or until the copy has gone and the folder is free.
TEST(SingleInstance, ALaterStartCountsOnlyAnAnswerAndWaitsForOne) {
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path file = pathOf(scratch) / lockName;

    int calls = 0;
    std::optional<qt::SingleInstance> running;
    running.emplace(file, [&] { return ++calls > 2; });
    ASSERT_TRUE(running->granted());
    EXPECT_EQ(Start::Reached, startAlongside(file));
    EXPECT_EQ(3, calls);

    calls = 0;
    running.emplace(file, [&] {
        ++calls;
        QTimer::singleShot(0, [&] { running.reset(); });
        return false;
    });
    ASSERT_TRUE(running->granted());
    EXPECT_EQ(Start::Runs, startAlongside(file));
    EXPECT_EQ(1, calls);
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
        {"made by an earlier system under this host's name", lockLines(1, program, host, "another-machine", "its-boot")},
        {"left empty", ""},
        {"cut short", "12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        writeText(pathOf(scratch) / lockName, row.lock);
        fs::last_write_time(pathOf(scratch) / lockName, fs::file_time_type::clock::now() - std::chrono::hours(1));
        const qt::SingleInstance instance(pathOf(scratch) / lockName, [] { return true; });
        EXPECT_TRUE(instance.granted());
        EXPECT_EQ(Start::Reached, startAlongside(pathOf(scratch) / lockName));
    }

    // One written a moment ago may be a starting copy's that does not hold
    // it yet: it is left alone until it is too old for that.
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    writeText(pathOf(scratch) / lockName, "");
    QElapsedTimer took;
    took.start();
    const qt::SingleInstance instance(pathOf(scratch) / lockName, [] { return true; });
    EXPECT_TRUE(instance.granted());
    EXPECT_GE(took.elapsed(), 1000);
}

// A copy that runs holds its lock, whoever wrote it and however old it is.
// One this start cannot reach (on another machine that shares the folder, or
// started with another runtime folder) keeps it; the start gives up.
TEST(SingleInstance, ARunningCopyThatCannotBeReachedKeepsItsLock) {
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path file = pathOf(scratch) / lockName;
    QLockFile running(QFile::decodeName(file.c_str()));
    ASSERT_TRUE(running.tryLock(0));
    writeText(file, lockLines(1, "tavrell", QSysInfo::machineHostName().toUtf8(), "another-machine", "its-boot"));
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(48));

    QElapsedTimer took;
    took.start();
    const qt::SingleInstance instance(file, [] { return true; });
    EXPECT_FALSE(instance.granted());
    EXPECT_FALSE(instance.reached());
    EXPECT_LT(took.elapsed(), qt::SingleInstance::reachLimitMilliseconds + 2000);
    EXPECT_TRUE(fs::exists(file));
}

// What stands at a name, so that a test can tell it was left as it was.
std::string whatStandsAt(const fs::path& name) {
    std::error_code error;
    const auto status = fs::symlink_status(name, error);
    std::string what = std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) what += " to " + fs::read_symlink(name, error).string();
    if (fs::is_regular_file(status)) what += " of " + std::to_string(fs::file_size(name, error));
    return what;
}

// Only nothing or a lock file at the lock's name (and at the name Qt locks
// the removal of a dead lock with) is a lock this copy can hold. Anything
// else is neither opened, read nor removed: the copy runs unguarded, as in
// a folder it cannot write.
TEST(SingleInstance, WhatStandsAtTheLocksNameDecidesWhetherThereIsALock) {
    const std::string deadLock = lockLines(deadProcessNumber(), QCoreApplication::applicationName().toUtf8(),
                                           QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId(),
                                           QSysInfo::bootUniqueId());
    struct Row {
        const char* name;
        std::function<void(const fs::path& lock, const fs::path& elsewhere)> make;
        bool guarded;
    };
    const Row rows[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}, true},
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, false},
        {"a link to nothing", [](const fs::path& lock, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "gone", lock); }, false},
        {"a link to a folder", [](const fs::path& lock, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, lock); }, false},
        {"a link to a lock that nobody holds",
         [](const fs::path& lock, const fs::path& elsewhere) {
             writeText(elsewhere / "old.lock", "");
             fs::last_write_time(elsewhere / "old.lock", fs::file_time_type::clock::now() - std::chrono::hours(1));
             fs::create_symlink(elsewhere / "old.lock", lock);
         },
         false},
        {"a named pipe", [](const fs::path& lock, const fs::path&) { ASSERT_EQ(0, ::mkfifo(lock.c_str(), 0600)); }, false},
        {"a link to a device without end", [](const fs::path& lock, const fs::path&) { fs::create_symlink("/dev/zero", lock); }, false},
        {"a file far larger than a lock",
         [](const fs::path& lock, const fs::path&) {
             writeText(lock, "");
             fs::resize_file(lock, std::uintmax_t{3} << 30);
         },
         false},
        {"a dead lock, and a named pipe where its removal is locked",
         [&](const fs::path& lock, const fs::path&) {
             writeText(lock, deadLock);
             ASSERT_EQ(0, ::mkfifo((lock.string() + ".rmlock").c_str(), 0600));
         },
         false},
        {"a dead lock, and a dead removal lock",
         [&](const fs::path& lock, const fs::path&) {
             writeText(lock, deadLock);
             writeText(lock.string() + ".rmlock", deadLock);
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const fs::path lock = pathOf(scratch) / "config" / lockName;
        const fs::path removal = lock.string() + ".rmlock";
        fs::create_directories(lock.parent_path());
        fs::create_directories(pathOf(scratch) / "elsewhere");
        row.make(lock, pathOf(scratch) / "elsewhere");
        const std::string before = whatStandsAt(lock) + ", " + whatStandsAt(removal);
        {
            const qt::SingleInstance instance(lock, [] { return true; });
            EXPECT_TRUE(instance.granted());
            EXPECT_EQ(row.guarded ? Start::Reached : Start::Runs, startAlongside(lock));
        }
        if (!row.guarded) {
            EXPECT_EQ(before, whatStandsAt(lock) + ", " + whatStandsAt(removal));
        }
    }
}

// Whoever connects can bring the table forward and nothing else: whatever
// else it says, or if it says nothing, it is let go unanswered. Only the
// request is answered, and only when the table came forward.
TEST(SingleInstance, APeerIsHeardOnlyForTheRequestAndAnsweredOnlyWhenTheTableCame) {
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    int calls = 0;
    bool tableThere = true;
    const qt::SingleInstance running(pathOf(scratch) / lockName, [&] {
        ++calls;
        return tableThere;
    });
    ASSERT_TRUE(running.granted());

    const QByteArray request = "tavrell: come forward\n";
    struct Row {
        const char* name;
        QByteArray says;
        bool staysConnected;
        bool tableThere;
        int calls;
        QByteArray hears;
    };
    const Row rows[] = {
        {"nothing, and waits", {}, true, true, 0, {}},
        {"something else", "open the settings file\n", false, true, 0, {}},
        {"a flood", QByteArray(1 << 20, 'x'), true, true, 0, {}},
        {"the request", request, true, true, 1, "tavrell: here\n"},
        {"the request while no table can come forward", request, true, false, 2, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tableThere = row.tableThere;
        QLocalSocket peer;
        peer.connectToServer(running.serverName());
        ASSERT_TRUE(peer.waitForConnected(wait));
        peer.write(row.says);
        if (!row.staysConnected) peer.disconnectFromServer();
        QByteArray heard;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                heard += peer.readAll();
                return peer.state() == QLocalSocket::UnconnectedState;
            },
            wait));
        heard += peer.readAll();
        QCoreApplication::processEvents();
        EXPECT_EQ(row.calls, calls);
        EXPECT_EQ(row.hears, heard);
    }

    // It still answers a later start.
    tableThere = true;
    EXPECT_EQ(Start::Reached, startAlongside(pathOf(scratch) / lockName));
    EXPECT_EQ(3, calls);
}

TEST(SingleInstanceProgram, ASecondStartEndsAtOnceAndLeavesTheSettingsAlone) {
    const Folders folders;
    const fs::path settingsFile = folders.config("one") / settingsName;
    const auto stamp = writeSavedSettings(folders.config("one"));

    std::optional<Game> first;
    first.emplace(folders, folders.config("one"), "first");
    ASSERT_TRUE(first->opened());

    Game second(folders, folders.config("one"), "second");
    EXPECT_EQ(0, second.ended());
    EXPECT_FALSE(second.tableOpened());
    EXPECT_TRUE(first->running());
    EXPECT_EQ(savedSettings, contentsOf(settingsFile));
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

// A lock left by a copy that is gone, written by a system under this host's
// name but with another machine's id (a reinstall that kept the home
// folder): the next start takes it over.
TEST(SingleInstanceProgram, AStartTakesOverALockNoRunningCopyHolds) {
    const Folders folders;
    const fs::path lock = folders.config("one") / lockName;
    fs::create_directories(lock.parent_path());
    writeText(lock, lockLines(1, "Tavrell", QSysInfo::machineHostName().toUtf8(), "another-machine", "its-boot"));
    fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::hours(1));

    Game game(folders, folders.config("one"), "game");
    EXPECT_TRUE(game.opened());
}

// Whatever stands at the lock's name, the table opens within seconds, and
// what stands there is left as it was.
TEST(SingleInstanceProgram, WhateverStandsAtTheLocksNameTheTableOpens) {
    struct Row {
        const char* name;
        std::function<void(const fs::path& lock)> make;
    };
    const Row rows[] = {
        {"a named pipe", [](const fs::path& lock) { ASSERT_EQ(0, ::mkfifo(lock.c_str(), 0600)); }},
        {"a link to a device without end", [](const fs::path& lock) { fs::create_symlink("/dev/zero", lock); }},
        {"a huge file",
         [](const fs::path& lock) {
             writeText(lock, "");
             fs::resize_file(lock, std::uintmax_t{3} << 30);
         }},
    };
    // All at once, each on a settings folder of its own.
    const Folders folders;
    std::vector<std::string> before;
    std::vector<std::unique_ptr<Game>> games;
    for (const Row& row : rows) {
        const fs::path config = folders.config(row.name);
        fs::create_directories(config);
        row.make(config / lockName);
        before.push_back(whatStandsAt(config / lockName));
        games.push_back(std::make_unique<Game>(folders, config, row.name));
    }
    for (std::size_t at = 0; at < games.size(); ++at) {
        SCOPED_TRACE(rows[at].name);
        EXPECT_TRUE(games[at]->opened());
        EXPECT_EQ(before[at], whatStandsAt(folders.config(rows[at].name) / lockName));
    }
}

// A start made while the running copy quits, and takes seconds to get its
// settings onto a slow disk, is not lost: it waits for that copy to end,
// then opens the table on what that copy saved.
TEST(SingleInstanceProgram, AStartDuringAQuitOpensTheTableOnceTheRunningCopyHasGone) {
    const Folders folders;
    const fs::path settingsFile = folders.config("one") / settingsName;
    const auto stamp = writeSavedSettings(folders.config("one"));
    const fs::path quitFile = folders.root() / "quit";

    Game first(folders, folders.config("one"), "first",
               {{QStringLiteral("TAVRELL_TEST_FSYNC_PAUSE_MS"), QStringLiteral("1500")},
                {QStringLiteral("TAVRELL_TEST_QUIT_FILE"), nameOf(quitFile)}});
    ASSERT_TRUE(first.opened());
    writeText(quitFile, "");
    // Gone once the running copy has chosen Quit: its table is closed, and
    // it is writing its settings.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fs::exists(quitFile); }, wait));

    Game second(folders, folders.config("one"), "second");
    EXPECT_EQ(0, first.ended());
    EXPECT_NE(stamp, fs::last_write_time(settingsFile));
    const std::string secondsLock = std::to_string(second.processId()) + '\n';
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentsOf(folders.config("one") / lockName).starts_with(secondsLock); }, wait));
    // The dealer's name is in the saved settings now, so the second table
    // asks for no host name as it opens; a start made next is answered by it.
    Game third(folders, folders.config("one"), "third");
    EXPECT_EQ(0, third.ended());
    EXPECT_TRUE(second.running());
}

// A copy started with another runtime folder (from a login shell, say, and
// from the desktop) holds the lock but cannot be reached: a start then says
// so, names the lock file, and ends with a failure, leaving the settings and
// the running copy alone.
TEST(SingleInstanceProgram, AStartThatCannotReachTheRunningCopySaysSoAndFails) {
    const Folders folders;
    const fs::path settingsFile = folders.config("one") / settingsName;
    const auto stamp = writeSavedSettings(folders.config("one"));
    const fs::path messages = folders.root() / "messages";

    Game first(folders, folders.config("one"), "first");
    ASSERT_TRUE(first.opened());
    Game second(folders, folders.config("one"), "second",
                {{QStringLiteral("XDG_RUNTIME_DIR"), nameOf(folders.makeRuntimeFolder("run-elsewhere"))},
                 {QStringLiteral("TAVRELL_TEST_MESSAGE_FILE"), nameOf(messages)}});
    EXPECT_EQ(1, second.ended(qt::SingleInstance::reachLimitMilliseconds + wait));
    EXPECT_FALSE(second.tableOpened());
    const std::string told = contentsOf(messages);
    EXPECT_NE(std::string::npos, told.find("already running")) << told;
    EXPECT_NE(std::string::npos, told.find((folders.config("one") / lockName).string())) << told;
    EXPECT_TRUE(first.running());
    EXPECT_EQ(savedSettings, contentsOf(settingsFile));
    EXPECT_EQ(stamp, fs::last_write_time(settingsFile));
}

}  // namespace
}  // namespace tavrell::test
