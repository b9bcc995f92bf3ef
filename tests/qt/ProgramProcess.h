// The real program, started as a player starts it, with its own home,
// settings, runtime folder and a stand-in `hostname` on the PATH that marks
// when the table window has opened (a table without a stored dealer name
// asks for the host's name while it opens).
#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrell::test {

std::filesystem::path pathOf(const QTemporaryDir& folder);

class Folders {
public:
    Folders();
    std::filesystem::path root() const { return pathOf(scratch_); }
    std::filesystem::path config(const std::string& name) const { return root() / "home" / name; }
    // Where the running copies listen for later starts.
    std::filesystem::path runtime() const { return root() / "run"; }
    std::filesystem::path mark(const std::string& name) const { return root() / ("opened-" + name); }

private:
    QTemporaryDir scratch_;
};

class Game {
public:
    // `ignoredSignals` are ignored in the program from its start, as nohup
    // arranges for SIGHUP.
    Game(const Folders& folders, const std::filesystem::path& config, const std::string& name,
         const std::vector<int>& ignoredSignals = {});
    ~Game() { kill(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Waits until the table has opened; false when it does not, or the
    // program ends first.
    bool opened();
    bool tableOpened() const { return std::filesystem::exists(mark_); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Waits until the program ends by itself; its exit status, -1 when a
    // signal ended it, or nothing when it was still running.
    std::optional<int> ended();
    void signal(int number);
    void kill();

private:
    std::filesystem::path mark_;
    QProcess process_;
};

}  // namespace tavrell::test
