// The menu bar on screen; see MenuBarPeer.h.
#include "qt/MenuBarPeer.h"

#include "qt/EventDispatch.h"
#include "qt/KeyTranslation.h"
#include "qt/Style.h"
#include "toolkit/Application.h"
#include "toolkit/Window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace tavrell::qt {

namespace {

enum class EditCommand { None, Undo, Cut, Copy, Paste, Clear, SelectAll };

EditCommand editCommand(const std::string& itemName) {
    static const std::pair<const char*, EditCommand> commands[] = {
        {"EditUndo", EditCommand::Undo},   {"EditCut", EditCommand::Cut},     {"EditCopy", EditCommand::Copy},
        {"EditPaste", EditCommand::Paste}, {"EditClear", EditCommand::Clear}, {"EditSelectAll", EditCommand::SelectAll},
    };
    for (const auto& [name, command] : commands) {
        if (tk::sameItemName(itemName, name)) return command;
    }
    return EditCommand::None;
}

bool canRun(EditCommand command, const QLineEdit* field) {
    if (!field || !field->isEnabled()) return false;
    const bool editable = !field->isReadOnly();
    switch (command) {
    case EditCommand::Undo: return editable && field->isUndoAvailable();
    case EditCommand::Cut:
    case EditCommand::Clear: return editable && field->hasSelectedText();
    case EditCommand::Copy: return field->hasSelectedText();
    case EditCommand::Paste: return editable && !QApplication::clipboard()->text().isEmpty();
    case EditCommand::SelectAll: return !field->text().isEmpty();
    case EditCommand::None: break;
    }
    return false;
}

void run(EditCommand command, QLineEdit& field) {
    switch (command) {
    case EditCommand::Undo: field.undo(); break;
    case EditCommand::Cut: field.cut(); break;
    case EditCommand::Copy: field.copy(); break;
    case EditCommand::Paste: field.paste(); break;
    case EditCommand::Clear: field.del(); break;
    case EditCommand::SelectAll: field.selectAll(); break;
    case EditCommand::None: break;
    }
}

// Runs the item named `name` as the user's choice in `window`.
void choose(const std::string& name, QWidget& window) {
    const QPointer<QLineEdit> field = qobject_cast<QLineEdit*>(window.focusWidget());
    dispatch([name, field] {
        auto& app = tk::Application::current();
        if (app.chooseMenuItem(name)) return;
        const tk::MenuItem* item = app.menuBar() ? app.menuBar()->find(name) : nullptr;
        if (!item) return;
        if (item->role() == tk::MenuItem::Role::Quit && item->enabled()) {
            app.quit();
            return;
        }
        const EditCommand command = editCommand(name);
        if (field && canRun(command, field)) run(command, *field);
    });
}

template <class Visit>
void forEachItem(const std::vector<std::unique_ptr<tk::MenuItem>>& items, const Visit& visit) {
    for (const auto& item : items) {
        if (item->children().empty()) visit(*item);
        else forEachItem(item->children(), visit);
    }
}

QAction::MenuRole menuRole(tk::MenuItem::Role role) {
    switch (role) {
    case tk::MenuItem::Role::Quit: return QAction::QuitRole;
    case tk::MenuItem::Role::Preferences: return QAction::PreferencesRole;
    case tk::MenuItem::Role::About: return QAction::AboutRole;
    case tk::MenuItem::Role::Normal: break;
    }
    return QAction::NoRole;
}

}  // namespace

MenuBarPeer::MenuBarPeer(tk::MenuBar& bar, QWidget& window)
    : QObject(&window), model_(&bar), window_(window), bar_(new QMenuBar(&window)) {
    bar_->setNativeMenuBar(false);
    for (const auto& menuItem : bar.menus()) {
        QMenu* menu = bar_->addMenu(captionText(menuItem->text()));
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (!model_) return;
            dispatch([] {});   // afterwards the model's enabled states are current
            update();
        });
        addItems(*menu, *menuItem);
    }
    bar.setPeer(this);
    update();
}

MenuBarPeer::~MenuBarPeer() { detach(); }

void MenuBarPeer::detach() {
    if (!model_) return;
    if (model_->peer() == this) model_->setPeer(nullptr);
    model_ = nullptr;
}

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
            if (model_) choose(name, window_);
        });
        actions_.emplace_back(item.get(), action);
    }
}

QAction* MenuBarPeer::action(const std::string& name) const {
    for (const auto& [item, action] : actions_) {
        if (item->name() == name) return action;
    }
    return nullptr;
}

QLineEdit* MenuBarPeer::focusedField() const { return qobject_cast<QLineEdit*>(window_.focusWidget()); }

void MenuBarPeer::update() {
    if (!model_) return;
    const QLineEdit* field = focusedField();
    for (const auto& [item, action] : actions_) {
        action->setEnabled(item->enabled() || canRun(editCommand(item->name()), field));
    }
}

// ----- MenuShortcuts -----

MenuShortcuts::MenuShortcuts(const tk::Window& window, QWidget& widget) : QObject(&widget) {
    const auto& bar = tk::Application::current().menuBar();
    if (!bar) return;
    const bool blocksItsOwner = window.frame() == tk::Window::Frame::Sheet || window.frame() == tk::Window::Frame::Modal;
    forEachItem(bar->menus(), [&](const tk::MenuItem& item) {
        if (item.isSeparator() || item.shortcut().empty()) return;
        const bool passedOn = item.role() == tk::MenuItem::Role::Quit || window.hasMenuHandler(item.name());
        if (blocksItsOwner && !passedOn) return;
        auto* action = new QAction(this);
        action->setShortcut(shortcutSequence(item.shortcut()));
        action->setShortcutContext(Qt::WindowShortcut);
        widget.addAction(action);
        connect(action, &QAction::triggered, this, [&widget, name = item.name()] { choose(name, widget); });
    });
}

}  // namespace tavrell::qt
