// The menu bar on screen; see MenuBarPeer.h.
#include "qt/MenuBarPeer.h"

#include "qt/EventDispatch.h"
#include "qt/KeyTranslation.h"
#include "qt/Style.h"
#include "toolkit/Application.h"
#include "toolkit/Window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tavrell::qt {

namespace {

// Runs the item named `name` as the user's choice.
void choose(const std::string& name) {
    // The lambda keeps its own copy of the name and runs the choice through dispatch().
    dispatch([name] { tk::Application::current().chooseMenuItem(name); });
}

QAction::MenuRole menuRole(tk::MenuItem::Role role) {
    switch (role) {
    case tk::MenuItem::Role::Quit: return QAction::QuitRole;
    case tk::MenuItem::Role::Preferences: return QAction::PreferencesRole;
    case tk::MenuItem::Role::About: return QAction::AboutRole;
    // Every other role gets NoRole.
    default: break;
    }
    return QAction::NoRole;
}

}  // namespace

MenuBarPeer::MenuBarPeer(tk::MenuBar& bar, QWidget& window)
    : QObject(&window), model_(&bar), bar_(new QMenuBar(&window)) {
    // A non-native bar is drawn inside the window itself.
    bar_->setNativeMenuBar(false);
    for (const auto& menuItem : bar.menus()) {
        QMenu* menu = bar_->addMenu(captionText(menuItem->text()));
        connect(menu, &QMenu::aboutToShow, this, [this] {
            // After detach() the menus may still open, but they no longer touch the model.
            if (!model_) return;
            dispatch([] {});   // afterwards the model's enabled states are current
            update();
        });
        addItems(*menu, *menuItem);
    }
    // From here on the model can call update() on this peer.
    bar.setPeer(this);
    update();
}

MenuBarPeer::~MenuBarPeer() { detach(); }

void MenuBarPeer::detach() {
    if (!model_) return;
    // The model's peer is cleared only if it still points here, so a peer that has since replaced
    // this one is kept.
    if (model_->peer() == this) model_->setPeer(nullptr);
    model_ = nullptr;
}

// The build is recursive: an item with children becomes a submenu. Only leaf items get actions and
// an entry in actions_, so update() and action() see leaves alone.
void MenuBarPeer::addItems(QMenu& menu, const tk::MenuItem& parent) {
    for (const auto& item : parent.children()) {
        if (item->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (!item->children().empty()) {
            addItems(*menu.addMenu(captionText(item->text())), *item);
            continue;
        }
        QAction* action = menu.addAction(captionText(item->text()));
        action->setShortcut(shortcutSequence(item->shortcut()));
        action->setMenuRole(menuRole(item->role()));
        connect(action, &QAction::triggered, this, [this, name = item->name()] {
            // Once the peer is detached, a triggered action does nothing.
            if (model_) choose(name);
        });
        actions_.emplace_back(item.get(), action);
    }
}

QAction* MenuBarPeer::action(const std::string& name) const {
    // This is a linear search, and the first item with that name wins if names repeat.
    for (const auto& [item, action] : actions_) {
        if (item->name() == name) return action;
    }
    return nullptr;
}

void MenuBarPeer::update() {
    if (!model_) return;
    for (const auto& [item, action] : actions_) action->setEnabled(item->enabled());
}

// ----- MenuShortcuts -----

MenuShortcuts::MenuShortcuts(const tk::Window& window, QWidget& widget) : QObject(&widget) {
    const auto& bar = tk::Application::current().menuBar();
    if (!bar) return;
    bar->forEachItem([&](const tk::MenuItem& item) {
        // Only the shortcuts this window answers get an action.
        if (!window.answersMenuShortcut(item)) return;
        auto* action = new QAction(this);
        action->setShortcut(shortcutSequence(item.shortcut()));
        // WindowShortcut makes each action fire only while the widget's window is active.
        action->setShortcutContext(Qt::WindowShortcut);
        widget.addAction(action);
        connect(action, &QAction::triggered, this, [name = item.name()] { choose(name); });
    });
}

}  // namespace tavrell::qt
