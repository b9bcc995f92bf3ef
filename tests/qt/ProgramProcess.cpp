// The real program run as a process; see ProgramProcess.h.
#include "tests/qt/ProgramProcess.h"

#include "tests/support/Files.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <signal.h>

namespace tavrell::test {
namespace {

namespace fs = std::filesystem;

// Far beyond what any step takes, yet short enough that a test that fails
// still ends soon.
constexpr int wait = 10000;

}  // namespace

fs::path pathOf(const QTemporaryDir& folder) { return fs::path(QFile::encodeName(folder.path()).toStdString()); }

Folders::Folders() {
    fs::create_directories(root() / "bin");
    fs::create_directories(root() / "home");
    fs::create_directories(runtime());
    fs::permissions(runtime(), fs::perms::owner_all, fs::perm_options::replace);
    writeText(root() / "bin" / "hostname", "#!/bin/sh\ntouch \"$TAVRELL_TEST_MARK\"\necho ci\n");
    fs::permissions(root() / "bin" / "hostname", fs::perms::owner_all, fs::perm_options::replace);
}

Game::Game(const Folders& folders, const fs::path& config, const std::string& name,
           const std::vector<int>& ignoredSignals)
    : mark_(folders.mark(name)) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), QFile::decodeName((folders.root() / "home").c_str()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QFile::decodeName(config.c_str()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFile::decodeName(folders.runtime().c_str()));
    environment.insert(QStringLiteral("PATH"), QFile::decodeName((folders.root() / "bin").c_str()) + ':' +
                                                   environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("TAVRELL_TEST_MARK"), QFile::decodeName(mark_.c_str()));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // Runs in the child between fork and exec: ::signal only.
    process_.setChildProcessModifier([ignoredSignals] {
        for (const int number : ignoredSignals) ::signal(number, SIG_IGN);
    });
    process_.start(QStringLiteral(TAVRELL_BINARY_DIR "/bin/tavrell"), {});
}

bool Game::opened() {
    return QTest::qWaitFor([&] { return fs::exists(mark_) || !running(); }, wait) && fs::exists(mark_) && running();
}

std::optional<int> Game::ended() {
    if (!QTest::qWaitFor([&] { return !running(); }, wait)) return std::nullopt;
    if (process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
}

void Game::signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }

void Game::kill() {
    if (!running()) return;
    process_.kill();
    process_.waitForFinished(wait);
}

}  // namespace tavrell::test
