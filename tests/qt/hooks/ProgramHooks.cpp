// Loaded into the real program by the tests that start it (LD_PRELOAD), to
// stand in for what the machine and the player do: each hook acts only when
// the test's environment names it, and the program itself knows nothing of
// them.
//
//   TAVRELL_TEST_FSYNC_PAUSE_MS  every fsync first waits this long, as on a
//                                busy or network disk
//   TAVRELL_TEST_UNLINK_PAUSE_MS every unlink, unlinkat and remove first
//                                waits this long, as on a network home folder
//   TAVRELL_TEST_FLOCK_PAUSE_MS  every flock first waits this long, as where
//                                a lock is a round trip to a file server
//   TAVRELL_TEST_QUIT_FILE       once this file is there, it is removed and
//                                the game's Quit is chosen from its menu
//   TAVRELL_TEST_MESSAGE_FILE    the text of each message box is added to
//                                this file, and the box is answered with OK
//   TAVRELL_TEST_EXIT_PAUSE_FILE once main has returned, as the process
//                                exits, this file is made and the exit then
//                                waits a second, as on a busy machine, so
//                                that a test can send a signal meanwhile
//
// The three pauses of a system call act in every process that loads this
// library; the others only in one that makes Qt's application: the stand-in
// `hostname` the game runs inherits its environment, and this library with
// it, and must not pause at its exit.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

void pauseAsNamedBy(const char* variable) {
    const int pause = qEnvironmentVariableIntValue(variable);
    if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
}

int unlinkNow(int folder, const char* path, int flags) {
    return static_cast<int>(::syscall(SYS_unlinkat, folder, path, flags));
}

}  // namespace

extern "C" int fsync(int fd) {
    pauseAsNamedBy("TAVRELL_TEST_FSYNC_PAUSE_MS");
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int flock(int fd, int operation) {
    pauseAsNamedBy("TAVRELL_TEST_FLOCK_PAUSE_MS");
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

// Qt removes files with unlink, the standard library with remove and unlinkat.
extern "C" int unlinkat(int folder, const char* path, int flags) {
    pauseAsNamedBy("TAVRELL_TEST_UNLINK_PAUSE_MS");
    return unlinkNow(folder, path, flags);
}

extern "C" int unlink(const char* path) {
    pauseAsNamedBy("TAVRELL_TEST_UNLINK_PAUSE_MS");
    return unlinkNow(AT_FDCWD, path, 0);
}

// A folder is removed as rmdir does, once unlink has said it is one.
extern "C" int remove(const char* path) {
    pauseAsNamedBy("TAVRELL_TEST_UNLINK_PAUSE_MS");
    if (unlinkNow(AT_FDCWD, path, 0) == 0) return 0;
    if (errno != EISDIR) return -1;
    return unlinkNow(AT_FDCWD, path, AT_REMOVEDIR);
}

namespace {

constexpr int quitFilePollMilliseconds = 50;

void chooseQuit() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->menuRole() != QAction::QuitRole) continue;
            action->trigger();
            return;
        }
    }
}

void quitOnceAsked(const QString& quitFile) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, quitFile] {
        if (!QFile::remove(quitFile)) return;
        poll->stop();
        chooseQuit();
    });
    poll->start(quitFilePollMilliseconds);
}

class MessageAnswerer final : public QObject {
public:
    MessageAnswerer(QString messageFile, QObject* parent) : QObject(parent), messageFile_(std::move(messageFile)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || event->type() != QEvent::Show) return false;
        QFile file(messageFile_);
        if (file.open(QIODevice::Append)) file.write(box->text().toUtf8() + '\n');
        QTimer::singleShot(0, box, &QMessageBox::accept);
        return false;
    }

private:
    QString messageFile_;
};

constexpr auto exitPause = std::chrono::seconds(1);

void pauseAtExit() {
    const char* const pauseFile = std::getenv("TAVRELL_TEST_EXIT_PAUSE_FILE");
    if (!pauseFile) return;
    const int made = ::open(pauseFile, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (made >= 0) ::close(made);
    std::this_thread::sleep_for(exitPause);
}

void installHooks() {
    QCoreApplication* application = QCoreApplication::instance();
    const QString quitFile = qEnvironmentVariable("TAVRELL_TEST_QUIT_FILE");
    if (!quitFile.isEmpty()) quitOnceAsked(quitFile);
    const QString messageFile = qEnvironmentVariable("TAVRELL_TEST_MESSAGE_FILE");
    if (!messageFile.isEmpty()) application->installEventFilter(new MessageAnswerer(messageFile, application));
    // Runs once main() has returned, as the process exits.
    if (!qEnvironmentVariableIsEmpty("TAVRELL_TEST_EXIT_PAUSE_FILE")) std::atexit(pauseAtExit);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installHooks)
