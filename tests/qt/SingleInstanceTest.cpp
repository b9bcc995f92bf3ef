// One running game per settings folder: the lock and the request to come
// forward on their own, then the real program started on one folder while
// it runs, while it quits, several at once, and past what a stray file,
// another user or another machine left at the lock's name.
#include "qt/SingleInstance.h"
#include "tests/qt/ProgramProcess.h"
#include "tests/support/AsAPlayer.h"
#include "tests/support/Files.h"
#include "toolkit/Descriptor.h"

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

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* lockName = "com.hushgrove.tavrell.lock";

// A user other than whoever runs the tests.
constexpr uid_t anotherUser = 65534;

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

// What an older version of the game left on another machine that shares the
// folder (or in a home folder restored from one): nothing here can tell from
// the file whether that copy still runs.
std::string foreignLock() { return lockLines(1, "tavrell", "elsewhere", "another-machine", "its-boot"); }

// Sets out a lock file as a copy left it: `lines` dated an hour back, with
// `mode`, and given to `owner` when there is one.
void putLock(const fs::path& file, const std::string& lines, mode_t mode, std::optional<uid_t> owner = {}) {
    writeText(file, lines);
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_EQ(0, ::chmod(file.c_str(), mode));
    if (owner) {
        ASSERT_EQ(0, ::chown(file.c_str(), *owner, *owner));
    }
}

// What stands at a name, so that a test can tell it was left as it was: its
// kind and mode, owner, identity and date, where a link leads, and a small
// file's bytes.
std::string whatStandsAt(const fs::path& name) {
    struct stat status{};
    if (::lstat(name.c_str(), &status) != 0) return "nothing";
    std::string what = "mode " + std::to_string(status.st_mode) + ", owner " + std::to_string(status.st_uid) +
                       ", file " + std::to_string(status.st_ino) + ", written " +
                       std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
    std::error_code error;
    if (S_ISLNK(status.st_mode)) what += ", to " + fs::read_symlink(name, error).string();
    if (S_ISREG(status.st_mode)) {
        what += ", " + std::to_string(status.st_size) + " bytes";
        if (status.st_size <= 4096) what += ": " + contentsOf(name);
    }
    return what;
}

// Holds the system's lock on a file, as a running copy of the game does,
// from a descriptor open for reading only.
class HeldLock {
public:
    explicit HeldLock(const fs::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)), held_(fd_ && ::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) {}

    bool held() const { return held_; }

private:
    const tk::Descriptor fd_;
    const bool held_;
};

// A later start, made as another copy of the game makes it: it blocks while
// it asks, and the copy here answers on this thread's event loop, which
// keeps turning meanwhile.
enum class Start { Runs, Reached, GaveUp };

Start startOf(const qt::SingleInstance& instance) {
    if (instance.granted()) return Start::Runs;
    return instance.reached() ? Start::Reached : Start::GaveUp;
}

Start startAlongside(const fs::path& lock) {
    Start start = Start::GaveUp;
    const std::unique_ptr<QThread> later(QThread::create([&] {
        const qt::SingleInstance instance(lock, [] { return true; });
        start = startOf(instance);
    }));
    later->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return later->isFinished(); }, qt::SingleInstance::reachLimitMilliseconds + wait));
    later->wait();
    return start;
}

// Promptly: far sooner than a start that waits for a running copy gives up.
constexpr qint64 prompt = 1000;

TEST(SingleInstance, TheFirstHoldsItsFolderAndALaterOneCallsItForward) {
    const QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path folder = pathOf(scratch) / "config";   // made by the first
    int calls = 0;
    std::optional<qt::SingleInstance> first;
    // Made under a strict umask (root's, say), the file is still one the
    // player's own game can open.
    const mode_t umaskBefore = ::umask(077);
    first.emplace(folder / lockName, [&] {
        ++calls;
        return true;
    });
    ::umask(umaskBefore);
    ASSERT_TRUE(first->granted());
    struct stat made{};
    ASSERT_EQ(0, ::lstat((folder / lockName).c_str(), &made));
    EXPECT_EQ(0644u, made.st_mode & 07777);

    EXPECT_EQ(Start::Reached, startAlongside(folder / lockName));
    EXPECT_EQ(1, calls);

    // Two days on, the running copy's lock is old but still its own.
    fs::last_write_time(folder / lockName, fs::file_time_type::clock::now() - std::chrono::hours(48));
    EXPECT_EQ(Start::Reached, startAlongside(folder / lockName));
    EXPECT_EQ(2, calls);

    const qt::SingleInstance elsewhere(pathOf(scratch) / "other" / lockName, [] { return true; });
    EXPECT_TRUE(elsewhere.granted());

    // Once it has gone, its lock file stays, held by nobody, and the next
    // copy holds the folder, also where a killed copy left something in the
    // socket's place.
    const QString socket = first->serverName();
    const std::string lockFile = whatStandsAt(folder / lockName);
    first.reset();
    EXPECT_EQ(lockFile, whatStandsAt(folder / lockName));
    EXPECT_FALSE(lockIsHeld(folder / lockName));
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

// A lock that no running copy holds is taken at once, whatever it says about
// who wrote it and however old or new it is, and is left as it was: the lock
// is the system's, and nothing is written into the file.
TEST(SingleInstance, ALockThatNoRunningCopyHoldsIsTakenOverAtOnce) {
    const QByteArray program = QCoreApplication::applicationName().toUtf8();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    struct Row {
        const char* name;
        std::string lock;
        std::chrono::hours age;
    };
    const Row rows[] = {
        {"killed", lockLines(deadProcessNumber(), program, host, machine, boot), std::chrono::hours(1)},
        {"the power went, and its number is another program's now", lockLines(1, program, host, machine, "an-earlier-boot"),
         std::chrono::hours(1)},
        {"made on another machine that shares the folder", foreignLock(), std::chrono::hours(1)},
        {"made by an earlier system under this host's name", lockLines(1, program, host, "another-machine", "its-boot"),
         std::chrono::hours(1)},
        {"left empty", "", std::chrono::hours(1)},
        {"cut short", "12", std::chrono::hours(1)},
        {"left a moment ago by a copy on another machine that shares the folder", foreignLock(), std::chrono::hours(0)},
        {"dated ahead by a machine whose clock runs fast", foreignLock(), std::chrono::hours(-1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const fs::path lock = pathOf(scratch) / lockName;
        writeText(lock, row.lock);
        fs::last_write_time(lock, fs::file_time_type::clock::now() - row.age);
        const std::string before = whatStandsAt(lock);
        QElapsedTimer took;
        took.start();
        const qt::SingleInstance instance(lock, [] { return true; });
        EXPECT_TRUE(instance.granted());
        EXPECT_LT(took.elapsed(), prompt);
        EXPECT_EQ(Start::Reached, startAlongside(lock));
        EXPECT_EQ(before, whatStandsAt(lock));
    }
}

// A dead lock this copy may not write, left read-only or by a copy that ran
// as another user (root, through sudo, on the player's folder), is taken at
// once and left as it was: the system's lock needs the file open for
// reading only. One this copy may not even open cannot hold a lock, and the
// copy runs unguarded.
TEST(SingleInstance, ALockNoRunningCopyHoldsIsTakenWhateverItsModeAndOwner) {
    struct Row {
        const char* name;
        mode_t mode;
        bool anotherUsers;
        bool guarded;
    };
    const Row rows[] = {
        {"read-only", 0444, false, true},
        {"another user's", 0644, true, true},
        {"another user's, read-only", 0444, true, true},
        {"another user's, and theirs alone to read", 0600, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only root can give a file to another user.
        if (row.anotherUsers && ::geteuid() != 0) continue;
        const QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const fs::path lock = pathOf(scratch) / lockName;
        putLock(lock, foreignLock(), row.mode, row.anotherUsers ? std::optional(anotherUser) : std::nullopt);
        const std::string before = whatStandsAt(lock);
        {
            const AsAPlayer asAPlayer;
            if (!asAPlayer.inForce()) GTEST_SKIP() << "running as root, and cannot give up opening every file";
            QElapsedTimer took;
            took.start();
            const qt::SingleInstance instance(lock, [] { return true; });
            EXPECT_TRUE(instance.granted());
            EXPECT_LT(took.elapsed(), prompt);
            EXPECT_EQ(row.guarded ? Start::Reached : Start::Runs, startAlongside(lock));
        }
        EXPECT_EQ(before, whatStandsAt(lock));
    }
}

// A copy that runs holds its lock, whoever wrote the file, however old it is,
// whatever its mode or owner. One this start cannot reach (on another machine
// that shares the folder, or started with another runtime folder) keeps it,
// and its file stays as it is; the start gives up.
TEST(SingleInstance, ARunningCopyThatCannotBeReachedKeepsItsLock) {
    struct Row {
        const char* name;
        mode_t mode;
        bool anotherUsers;
        bool olderVersion;   // held as older versions of the game held it
    };
    const Row rows[] = {
        {"an older version's, two days old, under this host's name", 0644, false, true},
        {"read-only", 0444, false, false},
        {"another user's", 0644, true, false},
    };
    struct Setting {
        const char* name = "";
        QTemporaryDir scratch;
        fs::path lock;
        std::unique_ptr<QLockFile> olderVersion;
        std::unique_ptr<HeldLock> held;
        std::string before;
        Start start = Start::Runs;
        qint64 took = 0;
    };
    std::vector<std::unique_ptr<Setting>> settings;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only root can give a file to another user.
        if (row.anotherUsers && ::geteuid() != 0) continue;
        auto& setting = *settings.emplace_back(std::make_unique<Setting>());
        setting.name = row.name;
        ASSERT_TRUE(setting.scratch.isValid());
        setting.lock = pathOf(setting.scratch) / lockName;
        if (row.olderVersion) {
            setting.olderVersion = std::make_unique<QLockFile>(QFile::decodeName(setting.lock.c_str()));
            ASSERT_TRUE(setting.olderVersion->tryLock(0));
            writeText(setting.lock,
                      lockLines(1, "tavrell", QSysInfo::machineHostName().toUtf8(), "another-machine", "its-boot"));
            fs::last_write_time(setting.lock, fs::file_time_type::clock::now() - std::chrono::hours(48));
        } else {
            putLock(setting.lock, foreignLock(), row.mode,
                    row.anotherUsers ? std::optional(anotherUser) : std::nullopt);
            setting.held = std::make_unique<HeldLock>(setting.lock);
            ASSERT_TRUE(setting.held->held());
        }
        setting.before = whatStandsAt(setting.lock);
    }

    // All at once, as a player would meet each of them.
    std::vector<std::unique_ptr<QThread>> starts;
    {
        const AsAPlayer asAPlayer;
        for (const auto& setting : settings) {
            starts.emplace_back(QThread::create([&setting = *setting] {
                QElapsedTimer took;
                took.start();
                const qt::SingleInstance instance(setting.lock, [] { return true; });
                setting.took = took.elapsed();
                setting.start = startOf(instance);
            }));
            starts.back()->start();
        }
    }
    for (const auto& start : starts) EXPECT_TRUE(start->wait(qt::SingleInstance::reachLimitMilliseconds + wait));
    for (const auto& held : settings) {
        const Setting& setting = *held;
        SCOPED_TRACE(setting.name);
        EXPECT_EQ(Start::GaveUp, setting.start);
        EXPECT_GE(setting.took, qt::SingleInstance::reachLimitMilliseconds - 500);
        EXPECT_LT(setting.took, qt::SingleInstance::reachLimitMilliseconds + 2000);
        EXPECT_EQ(setting.before, whatStandsAt(setting.lock));
    }
}

// Starts made at the same moment on a lock nobody holds (two clicks on the
// icon, a session that brings the game back twice), here on one left by
// another machine, make one game: exactly one is granted the folder, and
// every other is answered by it.
TEST(SingleInstance, StartsMadeAtOnceOnADeadLockMakeOneGame) {
    constexpr int starts = 8;
    // Removing a dead lock to make a new one let two of eight starts through
    // about once in thirty rounds; sixty rounds catch such a race most times.
    constexpr int rounds = 60;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const fs::path lock = pathOf(scratch) / lockName;
        putLock(lock, foreignLock(), 0644);

        std::latch together(starts);
        std::atomic<int> decided = 0;
        std::array<Start, starts> outcomes{};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int at = 0; at < starts; ++at) {
            threads.emplace_back(QThread::create([&, at] {
                together.arrive_and_wait();
                const qt::SingleInstance instance(lock, [] { return true; });
                outcomes[at] = startOf(instance);
                ++decided;
                // Whoever was granted answers the others until each has its answer.
                if (instance.granted()) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return decided == starts; }, wait));
                }
            }));
            threads.back()->start();
        }
        for (const auto& thread : threads) {
            ASSERT_TRUE(thread->wait(qt::SingleInstance::reachLimitMilliseconds + 2 * wait));
        }
        EXPECT_EQ(1, std::count(outcomes.begin(), outcomes.end(), Start::Runs));
        EXPECT_EQ(starts - 1, std::count(outcomes.begin(), outcomes.end(), Start::Reached));
        if (HasFailure()) return;
    }
}

// Only nothing or a lock file at the lock's name is a lock this copy can
// hold. Anything else is neither opened, read nor removed: the copy runs
// unguarded, as in a folder it cannot write. What older versions left
// beside a lock (Qt's ".rmlock" names) plays no part, and is left alone.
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
        {"a file just larger than a lock",
         [](const fs::path& lock, const fs::path&) { writeText(lock, std::string(4097, '1')); },
         false},
        {"a file far larger than a lock",
         [](const fs::path& lock, const fs::path&) {
             writeText(lock, "");
             fs::resize_file(lock, std::uintmax_t{3} << 30);
         },
         false},
        {"a dead lock, and a named pipe where an older version locked its removal",
         [&](const fs::path& lock, const fs::path&) {
             writeText(lock, deadLock);
             ASSERT_EQ(0, ::mkfifo((lock.string() + ".rmlock").c_str(), 0600));
         },
         true},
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
        const std::string before = whatStandsAt(lock);
        const std::string removalBefore = whatStandsAt(removal);
        {
            const qt::SingleInstance instance(lock, [] { return true; });
            EXPECT_TRUE(instance.granted());
            EXPECT_EQ(row.guarded ? Start::Reached : Start::Runs, startAlongside(lock));
        }
        if (before != "nothing") {
            EXPECT_EQ(before, whatStandsAt(lock));
        }
        EXPECT_EQ(removalBefore, whatStandsAt(removal));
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

// Whether a running program may open any file whatever its owner and mode
// say, as root may.
bool overridesFileModes(qint64 processId) {
    std::ifstream status("/proc/" + std::to_string(processId) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("CapEff:")) continue;
        const std::uint64_t effective = std::stoull(line.substr(7), nullptr, 16);
        return (effective >> CAP_DAC_OVERRIDE & 1) != 0;
    }
    return false;
}

// Whether this process may start the program without root's overrides of a
// file's owner and mode: it has none, or may give them up.
bool mayStartAsAPlayer() {
    if (::geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    return (data[CAP_TO_INDEX(CAP_SETPCAP)].effective & CAP_TO_MASK(CAP_SETPCAP)) != 0;
}

// A lock left by a copy that is gone is taken over by the next start at once
// and left as it was, whoever wrote it: a system under this host's name but
// with another machine's id (a reinstall that kept the home folder), a copy
// that left it read-only, or one that ran as another user (root, through
// sudo, on the player's folder). The program runs as a player's game runs,
// without root's overrides.
TEST(SingleInstanceProgram, AStartTakesOverALockNoRunningCopyHolds) {
    if (!mayStartAsAPlayer()) GTEST_SKIP() << "running as root, and cannot give up opening every file";
    struct Row {
        const char* name;
        std::string lock;
        mode_t mode;
        bool anotherUsers;
    };
    const Row rows[] = {
        {"made by an earlier system under this host's name",
         lockLines(1, "Tavrell", QSysInfo::machineHostName().toUtf8(), "another-machine", "its-boot"), 0644, false},
        {"read-only", foreignLock(), 0444, false},
        {"another user's", foreignLock(), 0644, true},
    };
    // All at once, each on a settings folder of its own.
    const Folders folders;
    struct Started {
        const char* name;
        fs::path lock;
        std::string before;
        std::unique_ptr<Game> game;
    };
    std::vector<Started> started;
    QElapsedTimer took;
    took.start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only root can give a file to another user.
        if (row.anotherUsers && ::geteuid() != 0) continue;
        const fs::path config = folders.config(row.name);
        fs::create_directories(config);
        putLock(config / lockName, row.lock, row.mode, row.anotherUsers ? std::optional(anotherUser) : std::nullopt);
        started.push_back({row.name, config / lockName, whatStandsAt(config / lockName),
                           std::make_unique<Game>(folders, config, row.name,
                                                  StartOptions{.privileges = ProgramPrivileges::AsPlayer})});
    }
    for (const Started& start : started) {
        SCOPED_TRACE(start.name);
        EXPECT_TRUE(start.game->opened());
        EXPECT_FALSE(overridesFileModes(start.game->processId()));
        EXPECT_TRUE(lockIsHeld(start.lock));
        EXPECT_EQ(start.before, whatStandsAt(start.lock));
    }
    EXPECT_LT(took.elapsed(), qt::SingleInstance::reachLimitMilliseconds / 2);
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

// A start made while the running copy quits, on a disk slow to write and to
// remove files (a network home folder), is not lost: it waits for that copy
// to end, then opens the table on what that copy saved. The lock the first
// copy let go is the one the second holds: a start made next is answered by
// the second, and the second runs on.
TEST(SingleInstanceProgram, AStartDuringAQuitOpensTheTableOnceTheRunningCopyHasGone) {
    const Folders folders;
    const fs::path settingsFile = folders.config("one") / settingsName;
    const fs::path lock = folders.config("one") / lockName;
    const auto stamp = writeSavedSettings(folders.config("one"));
    const fs::path quitFile = folders.root() / "quit";

    Game first(folders, folders.config("one"), "first",
               {.environment = {{QStringLiteral("TAVRELL_TEST_FSYNC_PAUSE_MS"), QStringLiteral("1500")},
                                {QStringLiteral("TAVRELL_TEST_UNLINK_PAUSE_MS"), QStringLiteral("300")},
                                {QStringLiteral("TAVRELL_TEST_QUIT_FILE"), nameOf(quitFile)}}});
    ASSERT_TRUE(first.opened());
    const std::string firstsLock = whatStandsAt(lock);
    writeText(quitFile, "");
    // Gone once the running copy has chosen Quit: its table is closed, and
    // it is writing its settings.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fs::exists(quitFile); }, wait));

    Game second(folders, folders.config("one"), "second");
    EXPECT_EQ(0, first.ended());
    EXPECT_NE(stamp, fs::last_write_time(settingsFile));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lockIsHeld(lock); }, wait));
    EXPECT_EQ(firstsLock, whatStandsAt(lock));
    // The dealer's name is in the saved settings now, so the second table
    // asks for no host name as it opens; a start made next is answered by it
    // once it has.
    Game third(folders, folders.config("one"), "third");
    EXPECT_EQ(0, third.ended());
    EXPECT_TRUE(second.running());
    EXPECT_TRUE(lockIsHeld(lock));
}

// Starts made together on one folder, where a copy on another machine left
// a lock (a double click, a session that brings the game back twice, a
// restored home folder), open one table between them: every other start is
// answered by it and ends. Each lock takes a while here, as where it is a
// round trip to a file server, so the starts meet at the lock.
TEST(SingleInstanceProgram, StartsMadeTogetherOpenOneTable) {
    constexpr int starts = 8;
    const Folders folders;
    const fs::path config = folders.config("one");
    writeSavedSettings(config);
    putLock(config / lockName, foreignLock(), 0644);
    std::vector<std::unique_ptr<Game>> games;
    for (int at = 0; at < starts; ++at) {
        games.push_back(std::make_unique<Game>(
            folders, config, "start-" + std::to_string(at),
            StartOptions{.environment = {{QStringLiteral("TAVRELL_TEST_FLOCK_PAUSE_MS"), QStringLiteral("100")}}}));
    }
    // Each either has opened a table or has ended.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::all_of(games, [](const auto& game) { return game->tableOpened() || !game->running(); });
        },
        qt::SingleInstance::reachLimitMilliseconds + wait));
    int tables = 0;
    for (int at = 0; at < starts; ++at) {
        SCOPED_TRACE(at);
        Game& game = *games[at];
        if (game.tableOpened()) {
            ++tables;
            EXPECT_TRUE(game.running());
        } else {
            EXPECT_EQ(0, game.ended());
        }
    }
    EXPECT_EQ(1, tables);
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
                {.environment = {{QStringLiteral("XDG_RUNTIME_DIR"), nameOf(folders.makeRuntimeFolder("run-elsewhere"))},
                                 {QStringLiteral("TAVRELL_TEST_MESSAGE_FILE"), nameOf(messages)}}});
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
