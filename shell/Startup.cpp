// Start-up and shut-down, step by step in their fixed order.
#include "shell/Startup.h"

#include "shell/FileTypes.h"
#include "shell/Menu.h"
#include "shell/app.h"
#include "table/Mainwin.h"

#include <memory>

namespace tavrell {

namespace {

constexpr const char* unhandledFailureText =
    "An unexpected error has occurred, and Tavrell has to close.";

// What lives from the start of the program to its end.
class Program {
public:
    Program(tk::Platform& platform, tk::TimerDriver& timers) : platform_(platform), timers_(timers) {}

    void _Startup() {
        _InitFileTypes();
        _NewAppInstance();
        _ApplicationAddMenuHandlers();
        _MakeDefaultView();
    }

    // The sounds go first, then the file type, then the program's own hold
    // on the menu bar. The bar itself lives on while the application and the
    // table window still show it, and goes with them when the application
    // goes last, together with its windows and the settings store it keeps.
    void shutDown() {
        if (app_) app_->resources().releaseSounds();
        fileTypes_.pMyPref.reset();
        if (app_) app_->releaseSharedMenu();
        app_.reset();
    }

private:
    void _InitFileTypes() { fileTypes_._Initialize(); }

    void _NewAppInstance() {
        app_ = std::make_unique<app>(platform_, timers_);
        app_->setMenuBar(Menu::shared());
    }

    void _ApplicationAddMenuHandlers() {
        app& application = *app_;
        application.addMenuHandler("HELPHowToRegister", [&application] { return application._HELPHowToRegister_Action(); });
        application.addMenuHandler("HelpHushGroveOnline", [&application] { return application._HelpHushGroveOnline_Action(); });
        application.addMenuHandler("helpCheckForUpdates", [&application] { return application._helpCheckForUpdates_Action(); });
        application.addMenuHandler("helpSubmitAQuestion", [&application] { return application._helpSubmitAQuestion_Action(); });
        application.addMenuHandler("EditPreferences", [&application] { return application._EditPreferences_Action(); });
    }

    // The table window opens (its Open event runs) before the event loop
    // handles anything; it stays open after this reference goes.
    void _MakeDefaultView() { mainwin(); }

    tk::Platform& platform_;
    tk::TimerDriver& timers_;
    FileTypes fileTypes_;
    std::unique_ptr<app> app_;
};

}  // namespace

int _Main(tk::Platform& platform, tk::TimerDriver& timers, const std::function<int()>& runEventLoop) {
    Program program(platform, timers);
    int status = 0;
    try {
        program._Startup();
        status = runEventLoop();
    } catch (...) {
        platform.messageBox(unhandledFailureText);
        status = 1;
    }
    program.shutDown();
    return status;
}

}  // namespace tavrell
