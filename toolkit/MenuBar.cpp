/*
 * Menus on the bar own their items through unique_ptr; each item knows its parent and its bar, and
 * a change to its enabled state tells the bar, which asks its peer to update. Name lookups here
 * compare exactly; only sameItemName ignores case.
 */
#include "toolkit/MenuBar.h"

#include "toolkit/Text.h"

#include <algorithm>

namespace tk {

namespace {

// Depth-first, each item before its children, so when names repeat the first match in bar order
// wins.
MenuItem* findIn(const std::vector<std::unique_ptr<MenuItem>>& items, const std::string& name) {
    for (const auto& item : items) {
        if (item->name() == name) return item.get();
        if (auto* found = findIn(item->children(), name)) return found;
    }
    return nullptr;
}

// Only leaves are visited; an item with children counts as a menu and is descended into.
void visitItems(const std::vector<std::unique_ptr<MenuItem>>& items, const std::function<void(MenuItem&)>& visit) {
    for (const auto& item : items) {
        if (item->children().empty()) visit(*item);
        else visitItems(item->children(), visit);
    }
}

void autoEnable(const std::vector<std::unique_ptr<MenuItem>>& items) {
    for (const auto& item : items) {
        // Covers menus as well as leaves, and each state that changes sends its own peer update.
        item->setEnabled(item->autoEnable());
        autoEnable(item->children());
    }
}

}  // namespace

bool sameItemName(const std::string& a, const std::string& b) {
    return equalsIgnoringAsciiCase(a, b);
}

MenuItem::MenuItem(std::string name, std::string text, std::string shortcut, bool autoEnable, Role role)
    : name_(std::move(name)), text_(std::move(text)), shortcut_(std::move(shortcut)), autoEnable_(autoEnable),
      role_(role) {}

void MenuItem::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (bar_) bar_->itemChanged();
}

MenuItem* MenuItem::child(const std::string& name) const {
    for (const auto& item : children_) {
        if (item->name() == name) return item.get();
    }
    return nullptr;
}

void MenuItem::attachTo(MenuBar* bar) {
    bar_ = bar;
    for (auto& item : children_) item->attachTo(bar);
}

MenuItem& MenuItem::append(std::unique_ptr<MenuItem> item) {
    // The bar is passed on before storing, so a subtree built on its own gets this item's bar.
    // Items appended under an item not yet on a bar get null and receive the bar when attachTo
    // reaches them.
    item->parent_ = this;
    item->attachTo(bar_);
    children_.push_back(std::move(item));
    return *children_.back();
}

MenuItem* MenuBar::child(const std::string& name) const {
    for (const auto& menu : menus_) {
        if (menu->name() == name) return menu.get();
    }
    return nullptr;
}

MenuItem* MenuBar::find(const std::string& name) const { return findIn(menus_, name); }

MenuItem& MenuBar::append(std::unique_ptr<MenuItem> menu) {
    // Menus on the bar keep parent null; attachTo reaches every item already under the menu.
    menu->attachTo(this);
    menus_.push_back(std::move(menu));
    return *menus_.back();
}

void MenuBar::applyAutoEnable() { autoEnable(menus_); }

void MenuBar::forEachItem(const std::function<void(MenuItem&)>& visit) const { visitItems(menus_, visit); }

void MenuBar::itemChanged() {
    if (peer_) peer_->update();
}

}  // namespace tk
