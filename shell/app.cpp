// The application object's menu handlers and the name cleaner.
#include "shell/app.h"

#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/Prefswin.h"
#include "shell/Addresses.h"
#include "shell/Menu.h"
#include "table/Mainwin.h"
#include "toolkit/Utf8.h"

#include <stdexcept>

namespace tavrell {

app::app(tk::Platform& platform, tk::TimerDriver& timerDriver)
    : tk::Application(platform, timerDriver), resources_(platform) {}

app::~app() = default;

bool app::_HELPHowToRegister_Action() {
    platform().openUrl(donatePageAddress());
    return false;
}

bool app::_HelpHushGroveOnline_Action() {
    platform().openUrl(homePageAddress());
    return false;
}

// Always a manual check, whatever the preferences say about automatic ones:
// the user asked, so the outcome is reported either way.
bool app::_helpCheckForUpdates_Action() {
    if (auto* socket = mainwin().find<MacPADVersionCheckSocket>("versionsocket")) {
        socket->CheckVersion(updateDocumentAddress(), false);
    }
    return false;
}

bool app::_helpSubmitAQuestion_Action() {
    platform().openUrl(mailAddress());
    return false;
}

bool app::_EditPreferences_Action() {
    prefswin().Show();
    return false;
}

std::string app::mConvertToXMLValid(const std::string& s) {
    auto characters = tk::decodeUtf8(s);
    for (auto& c : characters) {
        if (c < 32 || c > 255) c = U' ';
    }
    return tk::encodeUtf8(characters);
}

std::shared_ptr<Menu> app::sharedMenu() {
    if (!sharedMenu_) sharedMenu_ = std::make_shared<Menu>();
    return sharedMenu_;
}

void app::releaseSharedMenu() { sharedMenu_.reset(); }

app& App() {
    auto* running = dynamic_cast<app*>(&tk::Application::current());
    if (!running) throw std::logic_error("the running application is not the game's");
    return *running;
}

// The table counts as closed before its Close event runs, so one that is
// saving on the way out is not shown, nor reported as there.
bool showOpenTable() {
    if (!tk::Application::exists()) return false;
    const auto& application = tk::Application::current();
    if (application.quitting()) return false;
    auto* table = application.findOpen<Mainwin>();
    if (!table) return false;
    table->Show();
    return true;
}

std::string sGetUserName() { return tk::Application::current().platform().userName(); }

}  // namespace tavrell
