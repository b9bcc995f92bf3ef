// The menu bar model: menus and items, each reached by name.
//
// Items carry the text, the shortcut in the "Cmd+Option+W" notation, the
// automatic-enabling flag and the enabled state. Handlers are not kept here:
// the application and the windows bind them by item name (see Application).
#pragma once

#include "toolkit/Peer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class MenuBar;

class MenuItem {
public:
    // What an item is for, where the toolkit or the platform knows how to
    // serve it: the items a platform may place in its own application menu
    // (Quit also quits when no handler takes it), and the standard edit
    // commands that the focused text field carries out when no handler takes
    // them.
    enum class Role { Normal, Quit, Preferences, About, Undo, Cut, Copy, Paste, Clear, SelectAll };

    MenuItem(std::string name, std::string text, std::string shortcut, bool autoEnable, Role role = Role::Normal);

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }
    const std::string& shortcut() const { return shortcut_; }
    bool autoEnable() const { return autoEnable_; }
    Role role() const { return role_; }
    bool isSeparator() const { return text_ == "-"; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void Enable() { setEnabled(true); }

    const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }
    MenuItem* child(const std::string& name) const;
    MenuItem& append(std::unique_ptr<MenuItem> item);
    MenuItem* parent() const { return parent_; }

private:
    friend class MenuBar;
    void attachTo(MenuBar* bar);
    std::string name_;
    std::string text_;
    std::string shortcut_;
    bool autoEnable_;
    Role role_;
    bool enabled_ = true;
    std::vector<std::unique_ptr<MenuItem>> children_;
    MenuItem* parent_ = nullptr;
    MenuBar* bar_ = nullptr;
};

class MenuBar {
public:
    virtual ~MenuBar() = default;

    const std::vector<std::unique_ptr<MenuItem>>& menus() const { return menus_; }
    // A menu on the bar by name.
    MenuItem* child(const std::string& name) const;
    // An item anywhere in the bar by its exact name; null when none has it.
    MenuItem* find(const std::string& name) const;
    MenuItem& append(std::unique_ptr<MenuItem> menu);

    // Sets every item's enabled state from its automatic-enabling flag.
    void applyAutoEnable();
    // Every item that is not a menu of its own, in the order of the bar.
    void forEachItem(const std::function<void(MenuItem&)>& visit) const;

    MenuBarPeer* peer() const { return peer_; }
    void setPeer(MenuBarPeer* peer) { peer_ = peer; }
    void itemChanged();

private:
    std::vector<std::unique_ptr<MenuItem>> menus_;
    MenuBarPeer* peer_ = nullptr;
};

// Compares menu-item names the way handlers are bound: without regard to case.
bool sameItemName(const std::string& a, const std::string& b);

// Whether the role is one of the standard edit commands that the focused
// text field carries out (TextField::edit).
constexpr bool isEditCommand(MenuItem::Role role) {
    using Role = MenuItem::Role;
    switch (role) {
    case Role::Undo:
    case Role::Cut:
    case Role::Copy:
    case Role::Paste:
    case Role::Clear:
    case Role::SelectAll: return true;
    default: return false;
    }
}

}  // namespace tk
