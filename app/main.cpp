// The program's entry: Qt's application, the Qt platform and timers, then
// the shell's start-up, which runs the event loop and shuts down in order.
#include "qt/EventDispatch.h"
#include "qt/GuiApplication.h"
#include "qt/QtPlatform.h"
#include "qt/QtTimerDriver.h"
#include "shell/Startup.h"

#include <QEvent>

int main(int argc, char** argv) {
    tavrell::qt::GuiApplication application(argc, argv);
    tavrell::qt::QtPlatform platform;
    tavrell::qt::QtTimerDriver timers;
    const int status = tavrell::_Main(platform, timers, [&application] {
        const int loopStatus = application.exec();
        // A handler's exception ended the loop; the shell reports it.
        tavrell::qt::rethrowEscapedException();
        return loopStatus;
    });
    // The windows' widgets were handed to Qt for deletion after the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
