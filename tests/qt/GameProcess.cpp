// The real program in a process of its own; see GameProcess.h.
#include "tests/qt/GameProcess.h"

#include "tests/support/Files.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

namespace tavrell::test {

namespace fs = std::filesystem;

namespace {

// Far beyond what any step here takes, yet short enough that a test that
// fails still ends soon.
constexpr int wait = 10000;

}  // namespace

// Makes the home, runtime and bin folders under the scratch folder; the runtime folder is set to
// owner-only permissions, replacing any others.
Folders::Folders() {
    fs::create_directories(root() / "bin");
    fs::create_directories(root() / "home");
    fs::create_directories(root() / "run");
    fs::permissions(root() / "run", fs::perms::owner_all, fs::perm_options::replace);
    writeText(root() / "bin" / "hostname", "#!/bin/sh\ntouch \"$TAVRELL_TEST_MARK\"\necho ci\n");
    fs::permissions(root() / "bin" / "hostname", fs::perms::owner_all, fs::perm_options::replace);
}

fs::path Folders::root() const { return fs::path(QFile::encodeName(scratch_.path()).toStdString()); }

Game::Game(const Folders& folders, const fs::path& config, const std::string& name) : mark_(folders.mark(name)) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), QFile::decodeName((folders.root() / "home").c_str()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QFile::decodeName(config.c_str()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFile::decodeName((folders.root() / "run").c_str()));
    environment.insert(QStringLiteral("PATH"), QFile::decodeName((folders.root() / "bin").c_str()) + ':' +
                                                   environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("TAVRELL_TEST_MARK"), QFile::decodeName(mark_.c_str()));
    process_.setProcessEnvironment(environment);
    // The program's errors reach the test's own output, and its standard output is discarded.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.start(QStringLiteral(TAVRELL_BINARY_DIR "/bin/tavrell"), {});
}

bool Game::opened() {
    // Stops waiting when the mark appears or the program ends, then asks for both; a program that
    // writes the mark and then exits still gives false.
    return QTest::qWaitFor([&] { return fs::exists(mark_) || !running(); }, wait) && fs::exists(mark_) && running();
}

bool Game::tableOpened() const { return fs::exists(mark_); }

std::optional<int> Game::ended() {
    // Gives nothing when the program is still running after the wait, and -1 when it crashed
    // rather than exited.
    if (!QTest::qWaitFor([&] { return !running(); }, wait)) return std::nullopt;
    if (process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
}

// The destructor calls this, so a program that is still running never outlives its Game.
void Game::kill() {
    if (!running()) return;
    process_.kill();
    process_.waitForFinished(wait);
}

}  // namespace tavrell::test
