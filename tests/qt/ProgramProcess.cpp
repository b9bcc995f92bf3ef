// The real program run as a process; see ProgramProcess.h.
#include "tests/qt/ProgramProcess.h"

#include "tests/support/AsAPlayer.h"
#include "tests/support/Files.h"
#include "toolkit/Descriptor.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace tavrell::test {

namespace fs = std::filesystem;

// QFile::encodeName gives the bytes Qt itself uses for that name on disk, so the path names the
// same folder the QTemporaryDir made, even when the name is not plain ASCII.
fs::path pathOf(const QTemporaryDir& folder) { return fs::path(QFile::encodeName(folder.path()).toStdString()); }

QString nameOf(const fs::path& path) { return QFile::decodeName(path.c_str()); }

const char* const savedSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "\t<key>DoNotShowReminder</key>\n\t<true/>\n"
    "\t<key>moneyamounttext</key>\n\t<string>Bank: $1234.56</string>\n"
    "\t<key>versionnumberlastused</key>\n\t<integer>254</integer>\n"
    "</dict>\n</plist>\n";

fs::file_time_type writeSavedSettings(const fs::path& config) {
    fs::create_directories(config);
    writeText(config / settingsName, savedSettings);
    // The stamp comes from the file_time_type clock and is set after the write, so any later write
    // by the program moves the date past the value returned.
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(config / settingsName, stamp);
    return stamp;
}

Folders::Folders() {
    fs::create_directories(root() / "bin");
    fs::create_directories(root() / "home");
    makeRuntimeFolder("run");
    writeText(root() / "bin" / "hostname", "#!/bin/sh\ntouch \"$TAVRELL_TEST_MARK\"\necho ci\n");
    // With replace, group and other bits are cleared, so the script is executable by its owner
    // alone.
    fs::permissions(root() / "bin" / "hostname", fs::perms::owner_all, fs::perm_options::replace);
}

fs::path Folders::makeRuntimeFolder(const std::string& name) const {
    fs::create_directories(root() / name);
    fs::permissions(root() / name, fs::perms::owner_all, fs::perm_options::replace);
    return root() / name;
}

bool lockIsHeld(const fs::path& file) {
    // O_NOFOLLOW refuses a symbolic link at the path and O_NONBLOCK keeps the open from waiting; a
    // failed open gives an empty descriptor and the answer false.
    const tk::Descriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // A shared lock is refused with EWOULDBLOCK only while another holds an exclusive lock; any
    // other failure, or a granted lock, counts as not held.
    return fd && ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

Game::Game(const Folders& folders, const fs::path& config, const std::string& name, StartOptions options)
    : mark_(folders.mark(name)) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), nameOf(folders.root() / "home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), nameOf(config));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), nameOf(folders.runtime()));
    // The scratch bin folder goes first, so the program finds its hostname there before the
    // system's.
    environment.insert(QStringLiteral("PATH"),
                       nameOf(folders.root() / "bin") + ':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("TAVRELL_TEST_MARK"), nameOf(mark_));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TAVRELL_PROGRAM_HOOKS));
    // Inserted last, so a test's own variables replace any set above.
    for (const auto& [key, value] : options.environment) environment.insert(key, value);
    process_.setProcessEnvironment(environment);
    // Kept keeps standard error apart for errors() to read; Forwarded passes it straight to the
    // test's own, where errors() finds nothing.
    process_.setProcessChannelMode(options.errors == ProgramErrors::Kept ? QProcess::SeparateChannels
                                                                         : QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // Runs in the child between fork and exec: system calls only. A root
    // that cannot give up its overrides does not start the program at all,
    // rather than start it with them.
    process_.setChildProcessModifier([ignoredSignals = std::move(options.ignoredSignals),
                                      privileges = options.privileges] {
        // A signal ignored before exec stays ignored in the new program, which is how these reach
        // it from its start.
        for (const int number : ignoredSignals) ::signal(number, SIG_IGN);
        if (privileges != ProgramPrivileges::AsPlayer || ::geteuid() != 0) return;
        for (const int capability : rootsFileOverrides) {
            // _exit ends the child at once, without running exit handlers copied from the test
            // process.
            if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) ::_exit(127);
        }
    });
    process_.start(QStringLiteral(TAVRELL_BINARY_DIR "/bin/tavrell"), {});
}

bool Game::opened() {
    // The wait ends on either event; a program that marked and then ended before the check still
    // counts as not opened.
    return QTest::qWaitFor([&] { return fs::exists(mark_) || !running(); }, wait) && fs::exists(mark_) && running();
}

std::optional<int> Game::ended(int limit) {
    if (!QTest::qWaitFor([&] { return !running(); }, limit)) return std::nullopt;
    if (process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
}

void Game::signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }

std::string Game::errors() {
    // Appended, so each call returns everything read so far, not only what is new.
    errors_ += process_.readAllStandardError().toStdString();
    return errors_;
}

void Game::kill() {
    if (!running()) return;
    process_.kill();
    // Waiting reaps the killed process, so the destructor leaves none behind.
    process_.waitForFinished(wait);
}

}  // namespace tavrell::test
