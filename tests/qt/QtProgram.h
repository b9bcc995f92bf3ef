// The whole program on the real Qt backend, started and shut down as main()
// does it, on a platform that keeps what a test must decide for itself.
#pragma once

#include "qt/QtPlatform.h"
#include "table/Mainwin.h"
#include "toolkit/Platform.h"

#include <QString>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavrell::test {

// A wall-clock limit far beyond what any step of a Qt test takes.
inline constexpr int patience = 30000;

// The Qt platform with what a test must decide for itself: the shoe is
// stacked, the settings live in a temporary folder, and message boxes,
// beeps, links and the colour picker are recorded, never shown, so nothing
// waits for a player who is not there, unless a test that answers them
// itself asks for Qt's dialogs. The end of the program is recorded too:
// posted to Qt, it would end the event loop of a later test.
class StackedQtPlatform final : public qt::QtPlatform {
public:
    std::vector<std::string> messages;
    int beeps = 0;
    std::vector<std::string> urls;
    int quits = 0;
    // Message boxes and the colour picker show as in the program.
    bool showsQtDialogs = false;

    // The next draws give these cards (1 to 52); after them the draw is random.
    void queueCards(std::initializer_list<int> cards);

    void beep() override { ++beeps; }
    void openUrl(const std::string& url) override { urls.push_back(url); }
    double random() override;
    std::filesystem::path preferencesFolder() override { return preferences_.path().toStdString(); }
    std::optional<tk::Color> pickColor(const tk::Color& initial, const std::string& prompt) override;
    void quit() override { ++quits; }

protected:
    // Once nobody answers, QtPlatform tells the text on standard error
    // instead, and nothing is recorded.
    void showMessageBox(const std::string& text) override;

private:
    QTemporaryDir preferences_;
    std::deque<double> randoms_;
};

// Starts the program on `platform` as main() does, with `play` in place of
// the event loop once the table is on screen, then shuts it down; whatever
// escapes a handler ends up in a message box, as it would for the player.
// No message box may have been shown by the end.
void runProgram(StackedQtPlatform& platform, const std::function<void(Mainwin&)>& play);

// Answers the player-name dialog once it shows: types `name` into its
// field, then presses Return there or clicks its button. This runs inside
// the modal loop that New Game waits in.
void answerNameDialog(const QString& name, bool byClick);

}  // namespace tavrell::test
