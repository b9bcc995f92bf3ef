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

namespace tavrell::test {

class Folders {
public:
    Folders();
    std::filesystem::path root() const;
    std::filesystem::path config(const std::string& name) const { return root() / "home" / name; }
    std::filesystem::path mark(const std::string& name) const { return root() / ("opened-" + name); }

private:
    QTemporaryDir scratch_;
};

class Game {
public:
    Game(const Folders& folders, const std::filesystem::path& config, const std::string& name);
    ~Game() { kill(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Waits until the table has opened; false when it does not, or the
    // program ends first.
    bool opened();
    bool tableOpened() const;
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }
    // Waits until the program ends by itself; its exit status, or nothing
    // when it was still running.
    std::optional<int> ended();
    void kill();

private:
    std::filesystem::path mark_;
    QProcess process_;
};

}  // namespace tavrell::test
