// The real program, started as a player starts it, with its own home,
// settings, runtime folder and a stand-in `hostname` on the PATH that marks
// when the table window has opened (a table without a stored dealer name
// asks for the host's name while it opens). The test hooks (tests/qt/hooks)
// are loaded into it, and act where a test names them in its environment.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrell::test {

// Far beyond what any step of the program takes, yet short enough that a
// test that fails still ends soon.
inline constexpr int wait = 10000;

std::filesystem::path pathOf(const QTemporaryDir& folder);
QString nameOf(const std::filesystem::path& path);

// A settings file a test starts the program on: a bank of 1234.56, the
// welcome window off, and no dealer name, so the table takes the host's
// ("ci", from the stand-in) and marks that it has opened.
extern const char* const savedSettings;
inline constexpr const char* settingsName = "com.hushgrove.tavrell";

// Puts savedSettings in `config` as its settings file, dated an hour back so
// that a write shows in its date; returns that date.
std::filesystem::file_time_type writeSavedSettings(const std::filesystem::path& config);

class Folders {
public:
    Folders();
    std::filesystem::path root() const { return pathOf(scratch_); }
    std::filesystem::path config(const std::string& name) const { return root() / "home" / name; }
    // Where the running copies listen for later starts.
    std::filesystem::path runtime() const { return root() / "run"; }
    std::filesystem::path mark(const std::string& name) const { return root() / ("opened-" + name); }
    // Another runtime folder, only this user's, as a second session has.
    std::filesystem::path makeRuntimeFolder(const std::string& name) const;

private:
    QTemporaryDir scratch_;
};

// Whether some process holds the system's lock on the file at `file`, as a
// running game holds its lock file. It looks by taking a shared lock for a
// moment, so a start that tries the lock at that moment finds it held and
// tries again a little later.
bool lockIsHeld(const std::filesystem::path& file);

// What the program writes on standard error: passed on to the test's
// own, or kept for errors().
enum class ProgramErrors { Forwarded, Kept };

// What the program may do beyond what a file's owner and mode allow.
enum class ProgramPrivileges {
    AsStarted,
    // Root's overrides of a file's owner and mode (rootsFileOverrides, in
    // tests/support/AsAPlayer.h) are taken out of the bounding set before
    // the program starts, so that even a test run as root starts
    // it as a player's game meets files. A process that is not root never
    // had them.
    AsPlayer,
};

// How a test starts the program, beyond its folders.
struct StartOptions {
    // Set in its environment over the folders'.
    std::vector<std::pair<QString, QString>> environment{};
    // Ignored in it from its start, as nohup arranges for SIGHUP.
    std::vector<int> ignoredSignals{};
    ProgramErrors errors = ProgramErrors::Forwarded;
    ProgramPrivileges privileges = ProgramPrivileges::AsStarted;
};

class Game {
public:
    Game(const Folders& folders, const std::filesystem::path& config, const std::string& name,
         StartOptions options = {});
    ~Game() { kill(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Waits until the table has opened; false when it does not, or the
    // program ends first.
    bool opened();
    bool tableOpened() const { return std::filesystem::exists(mark_); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }
    // Waits until the program ends by itself; its exit status, -1 when a
    // signal ended it, or nothing when it was still running after `limit`
    // milliseconds.
    std::optional<int> ended(int limit = wait);
    void signal(int number);
    void kill();
    // What the program has written on standard error so far, when kept.
    std::string errors();

private:
    std::filesystem::path mark_;
    QProcess process_;
    std::string errors_;
};

}  // namespace tavrell::test
