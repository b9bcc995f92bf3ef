// The program's entry: Qt's application and the Qt platform; then, unless
// another copy of the game already runs on the same settings, the system's
// requests to end, the timers and the shell's start-up, which runs the event
// loop and shuts down in order.
#include "qt/EventDispatch.h"
#include "qt/GuiApplication.h"
#include "qt/QtPlatform.h"
#include "qt/QtTimerDriver.h"
#include "qt/QuitRequests.h"
#include "qt/SingleInstance.h"
#include "settings/SettingsSchema.h"
#include "shell/Startup.h"
#include "shell/app.h"

#include <QEvent>

#include <string>

int main(int argc, char** argv) {
    tavrell::qt::GuiApplication application(argc, argv);
    tavrell::qt::QtPlatform platform;
    // Two copies on one settings file would each write it at close, the last
    // wiping the other's game. A later start brings the running table
    // forward and ends before anything reads the settings. The lock is held
    // until the table's close has written them. A start that waits for, or
    // tells of, a copy that does not answer has read and written nothing, so
    // Ctrl+C or SIGTERM ends it at once as their default action does.
    const auto lockFile = platform.preferencesFolder() / (std::string(tavrell::SettingsFileName) + ".lock");
    const tavrell::qt::SingleInstance instance(
        lockFile, [] { return tavrell::qt::dispatchAnswer(tavrell::showOpenTable); });
    if (!instance.granted()) {
        if (instance.reached()) return 0;
        // Neither running nor reaching the copy that runs: nothing else would
        // tell the player why no table opens.
        platform.messageBox("Tavrell is already running, but it does not answer.\n\nA copy started in another "
                            "session, or on another computer that shares this folder, holds its lock file:\n" +
                            lockFile.string());
        return 1;
    }

    // From here on, a shutdown, a closed terminal or the session's end ends
    // the game as Quit does: the settings are written and the lock released.
    // Nobody answers at such an end, so a save that fails then is told on
    // standard error, and the run ends with status 1.
    const tavrell::qt::QuitRequests quitRequests(application, platform);
    tavrell::qt::QtTimerDriver timers;
    const int status = tavrell::_Main(platform, timers, [&application] {
        const int loopStatus = application.exec();
        // A handler's exception ended the loop; the shell reports it.
        tavrell::qt::rethrowEscapedException();
        return loopStatus;
    });
    // The windows' widgets were handed to Qt for deletion after the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Something went wrong that nobody saw in a box.
    if (status == 0 && platform.toldUnattended()) return 1;
    return status;
}
