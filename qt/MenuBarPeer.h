// The menu bar on screen: a QMenuBar built from the model's menus and items,
// in order, with separators and shortcuts. An item's QAction is enabled as
// the model says, brought up to date after every event and before a menu
// opens, since a disabled QAction also ignores its shortcut.
//
// Choosing an item hands its name to the application, which decides what
// it does (tk::Application::chooseMenuItem); the bar only shows the model's
// items and reports the choice.
//
// A window that shows no menu bar of its own still answers the application's
// menu shortcuts (MenuShortcuts), as the one menu bar of a desktop that keeps
// it at the top of the screen would: Quit and Preferences work from the
// welcome window too.
#pragma once

#include "toolkit/MenuBar.h"
#include "toolkit/Peer.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tk {
class Window;
}

namespace tavrell::qt {

class MenuBarPeer final : public QObject, public tk::MenuBarPeer {
    Q_OBJECT
public:
    // Builds the bar as a child of `window`.
    MenuBarPeer(tk::MenuBar& bar, QWidget& window);
    ~MenuBarPeer() override;

    void update() override;
    // The model bar is no longer this window's: nothing reaches it from here on.
    void detach();

    QMenuBar& bar() const { return *bar_; }
    // The action of the item named `name` (exactly), if the bar has one.
    QAction* action(const std::string& name) const;

private:
    void addItems(QMenu& menu, const tk::MenuItem& parent);

    tk::MenuBar* model_;
    QMenuBar* bar_;
    std::vector<std::pair<const tk::MenuItem*, QAction*>> actions_;
};

// The application's menu shortcuts on a window without a menu bar, those
// the window answers (tk::Window::answersMenuShortcut). Every choice is
// checked against the model's enabled state when it is made.
class MenuShortcuts final : public QObject {
    Q_OBJECT
public:
    MenuShortcuts(const tk::Window& window, QWidget& widget);
};

}  // namespace tavrell::qt
