// The menu bar on screen: a QMenuBar built from the model's menus and items,
// in order, with separators and shortcuts. An item's QAction is enabled as
// the model says, brought up to date after every event and before a menu
// opens, since a disabled QAction also ignores its shortcut.
//
// Choosing an item runs the handler bound to its name (the front window's
// first). The quit item with no handler quits the application. The standard
// edit items (Undo, Cut, Copy, Paste, Clear, Select All) that no handler
// takes work on the focused text field, and are enabled while they can.
#pragma once

#include "toolkit/MenuBar.h"
#include "toolkit/Peer.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QWidget;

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
    void choose(const tk::MenuItem& item);
    QLineEdit* focusedField() const;

    tk::MenuBar* model_;
    QWidget& window_;
    QMenuBar* bar_;
    std::vector<std::pair<const tk::MenuItem*, QAction*>> actions_;
};

}  // namespace tavrell::qt
