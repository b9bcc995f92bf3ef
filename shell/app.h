// The application object: the five menu handlers that belong to no window
// (the maker's pages, a mail to the maker, the update check, the preferences),
// the name cleaner every player and dealer name passes through, and what the
// program keeps for as long as it runs (the shared menu bar, the pictures and
// sounds).
//
// There is one at a time; App() reaches it. Tests make one per test.
#pragma once

#include "shell/ResourceCache.h"
#include "toolkit/Application.h"

#include <memory>
#include <string>

namespace tavrell {

class Menu;

class app final : public tk::Application {
public:
    app(tk::Platform& platform, tk::TimerDriver& timerDriver);
    ~app() override;

    // Menu handlers; each returns false.
    bool _HELPHowToRegister_Action();
    bool _HelpHushGroveOnline_Action();
    bool _helpCheckForUpdates_Action();
    bool _helpSubmitAQuestion_Action();
    bool _EditPreferences_Action();

    // The text with every character below code 32 or above 255 replaced by one
    // space, so a name can go into the settings file and onto any label. The
    // length in characters never changes; bytes that are not UTF-8 count as
    // characters above 255. Depends on its argument alone.
    static std::string mConvertToXMLValid(const std::string& s);

    ResourceCache& resources() { return resources_; }

    // The menu bar that the application and the table window share: built at
    // the first call, let go by releaseSharedMenu() at the end of the program.
    std::shared_ptr<Menu> sharedMenu();
    void releaseSharedMenu();

private:
    ResourceCache resources_;
    std::shared_ptr<Menu> sharedMenu_;
};

// The running application.
app& App();

// Brings the open table window to the front, when the player starts the game
// again while it runs, and says whether it did. Makes no table when none is
// open (the program has not made it yet, or is quitting, or the table is
// saving as it closes, which may wait on a message box): it only shows the
// one there is, and answers false when that is about to go. A table still
// opening is there already: its window is up while a message about the
// settings file waits on the player, and it comes forward with that message.
bool showOpenTable();

// The user's name as the system knows it; empty when there is none.
std::string sGetUserName();

}  // namespace tavrell
