// Opening the table (defaults, names, settings, a restored game, the start-up
// update check, the welcome window) and closing it (after the windows that
// belong to it: the bank, the settings file, the end of the program).
#include "table/Mainwin.h"
#include "table/RoundSteps.h"

#include "dialogs/MacPADVersionCheckSocket.h"
#include "dialogs/Startwin.h"
#include "settings/RegularFile.h"
#include "settings/SettingsSchema.h"
#include "shell/Addresses.h"
#include "shell/app.h"
#include "toolkit/Screens.h"
#include "toolkit/Utf8.h"

#include <filesystem>
#include <vector>

namespace tavrell {

namespace {

// The host name names the dealer only when the command's output, line end
// included, is shorter than this.
constexpr std::size_t HostNameLimit = 25;

// A name that cannot be looked at may hide the player's settings: the reader
// then says it cannot read them, and no older file is taken over them.
bool settingsFileExists() {
    const auto folder = App().platform().preferencesFolder();
    return !folder.empty() && presenceOf(folder / SettingsFileName) != Presence::Absent;
}

void nameThePlayer(Mainwin& w) {
    const std::string name = App().mConvertToXMLValid(sGetUserName());
    if (name.empty()) return;
    w.playername->setText(name);
    w.playerwintext->setText(name);
}

// The dealer's name from the host-name command: the output counts with its
// line end, as the command printed it, but a label shows one line, so the
// line end is not shown.
std::string dealerNameFromHost(const std::string& output) {
    if (output.empty() || tk::codePointCount(output) >= HostNameLimit) return "Dealer";
    std::string name = output;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name.empty() ? "Dealer" : name;
}

// A stored position is used while the player can still take the table by
// its title bar on one of the screens (toolkit/Screens.h says how much of
// the bar that takes). One kept from a monitor since unplugged, or written
// by hand, would hold the table out of reach and be saved again at every
// close; the table then opens where it opens with no stored position.
void keepWithinReach(Mainwin& w) {
    if (!w.placed()) return;
    const std::vector<tk::ScreenArea> screens = App().platform().screenAreas();
    if (!tk::titleBarOnScreen(w.left(), w.top(), w.width(), screens)) w.unplace();
}

bool welcomeIsDue(Mainwin& w) {
    if (w.pVersionLastUsed < CurrentVersionNumber) {
        w.pDoNotShowReminder = false;
        return true;
    }
    return !w.pDoNotShowReminder;
}

// A bank still counting when the table closes is saved as the bank it is
// counting to, not as the amount the label shows at that moment.
void settleCountingBank(Mainwin& w) {
    if (!bankCounting(w)) return;
    w.coinstimer->setMode(tk::Timer::Off);
    w.moneyspinningtimer->setMode(tk::Timer::Off);
    w.moneyamount->setText(bankLabelText(w.pTargetMoney));
}

}  // namespace

void Mainwin::Event_Open() {
    setBackColor(TableGreen);
    setDefaultSettings(*this);
    bWalkAway->setEnabled(false);

    nameThePlayer(*this);
    if (settingsFileExists()) {
        readpreferences();
    } else {
        mReadOldPreferences();
        mLookForOldSavedGame();
    }
    keepWithinReach(*this);

    if (savedgameloaded) {
        walkedaway = false;
        bWalkAway->setEnabled(true);
    } else {
        bPlaceBet->setEnabled(false);
        betplaced->setEnabled(false);
    }
    betplaced->setFocus();

    // The start-up check asks the server only when the player wants it; a
    // manual check from the Help menu always runs.
    if (autoversioncheck) versionsocket->CheckVersion(updateDocumentAddress(), true);
    playShuffleSound(*this);

    if (computername->text().empty()) computername->setText(dealerNameFromHost(App().platform().hostName()));
    if (welcomeIsDue(*this)) startwin(*this).Show();
    computerwintext->setText(computername->text());
    pNewHighScore = -1;

    bHit->setEnabled(false);
    bStay->setEnabled(false);
    bDouble->setEnabled(false);
    bSplit->setEnabled(false);
}

// The other windows have closed by now (they belong to the table), so what
// their Close events gave back, such as a ticked reminder box or the
// high-score list's columns, is saved too.
void Mainwin::Event_Close() {
    settleCountingBank(*this);
    writetoprefsfile();
    // When the player chose Quit, the application is already closing every
    // window and ends the event loop itself.
    if (!app().quitting()) app().platform().quit();
}

}  // namespace tavrell
