/*
 * Keeps the one running application and routes menu choices, window order and modal waits through
 * it. chooseMenuItem first refreshes enabled states, then tries the front window's handler, then
 * the application's handlers, and last the item's role: Quit, or an edit on the focused field.
 * zOrder_ lists open windows front first, and waits_ pulls each waited-on window back to the front
 * after every reorder. A closed window moves from windows_ to closed_ and is freed only by
 * collectGarbage.
 */
#include "toolkit/Application.h"

#include <algorithm>
#include <stdexcept>

namespace tk {

namespace {
Application* currentApplication = nullptr;
}

Application::Application(Platform& platform, TimerDriver& timerDriver)
    : platform_(platform), timerDriver_(timerDriver) {
    // A second live application throws rather than replacing the global; the destructor resets it,
    // so the next one can be made.
    if (currentApplication) throw std::logic_error("there is already an application");
    currentApplication = this;
}

Application::~Application() {
    // Windows go before the application they refer to, newest first.
    zOrder_.clear();
    // The raw-pointer lists are emptied before the owning windows_ are destroyed, so no list still
    // names a window while it is being destroyed.
    waits_.clear();
    closed_.clear();
    while (!windows_.empty()) windows_.pop_back();
    currentApplication = nullptr;
}

Application& Application::current() {
    if (!currentApplication) throw std::logic_error("no application is running");
    return *currentApplication;
}

bool Application::exists() { return currentApplication != nullptr; }

void Application::addMenuHandler(std::string name, std::function<bool()> handler) {
    menuHandlers_.emplace_back(std::move(name), std::move(handler));
}

bool Application::hasMenuHandler(const std::string& itemName) const {
    return std::any_of(menuHandlers_.begin(), menuHandlers_.end(),
                       [&](const auto& entry) { return sameItemName(entry.first, itemName); });
}

void Application::enableMenuItems() {
    if (menuBar_) {
        menuBar_->applyAutoEnable();
        if (const TextField* field = focusedField()) {
            menuBar_->forEachItem([&](MenuItem& item) {
                if (field->canEdit(item.role(), platform_)) item.Enable();
            });
        }
    }
    if (auto* front = frontWindow()) front->Event_EnableMenuItems();
}

bool Application::chooseMenuItem(const std::string& itemName) {
    enableMenuItems();
    MenuItem* item = menuBar_ ? menuBar_->find(itemName) : nullptr;
    // A disabled item is refused before any handler runs. A name not in the menu bar still reaches
    // the handlers.
    if (item && !item->enabled()) return false;
    bool result = false;
    if (auto* front = frontWindow(); front && front->runMenuHandler(itemName, result)) return true;
    for (const auto& [name, handler] : menuHandlers_) {
        // The application handler's return value is ignored: any matching name counts as done.
        if (sameItemName(name, itemName)) {
            handler();
            return true;
        }
    }
    // The role fallbacks below need a real menu item.
    if (!item) return false;
    if (item->role() == MenuItem::Role::Quit) {
        quit();
        return true;
    }
    TextField* field = focusedField();
    if (!field || !field->canEdit(item->role(), platform_)) return false;
    field->edit(item->role(), platform_);
    return true;
}

Window& Application::adopt(std::unique_ptr<Window> window) {
    windows_.push_back(std::move(window));
    return *windows_.back();
}

std::vector<Window*> Application::windows() const { return zOrder_; }

Window* Application::frontWindow() const { return zOrder_.empty() ? nullptr : zOrder_.front(); }

TextField* Application::focusedField() const {
    const Window* front = frontWindow();
    return front ? dynamic_cast<TextField*>(front->focus()) : nullptr;
}

Window* Application::mainWindow() const {
    for (const auto& window : windows_) {
        if (window->isOpen()) return window.get();
    }
    return nullptr;
}

void Application::bringToFront(Window& window) {
    if (window.isClosed()) return;
    // Erasing and then inserting at the start keeps each window once in zOrder_.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &window), zOrder_.end());
    zOrder_.insert(zOrder_.begin(), &window);
    keepWaitedOnInFront();
}

// The innermost wait ends in front, the outer ones behind it in turn.
void Application::keepWaitedOnInFront() {
    for (Window* waited : waits_) {
        const auto at = std::find(zOrder_.begin(), zOrder_.end(), waited);
        if (at != zOrder_.end()) std::rotate(zOrder_.begin(), at, at + 1);
    }
}

void Application::beginWait(Window& window) {
    waits_.push_back(&window);
    bringToFront(window);
}

void Application::endWait(Window& window) {
    waits_.erase(std::remove(waits_.begin(), waits_.end(), &window), waits_.end());
}

Window* Application::waitedOn() const { return waits_.empty() ? nullptr : waits_.back(); }

void Application::windowClosed(Window& window) {
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &window), zOrder_.end());
    const auto at = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w.get() == &window; });
    // A window not adopted here is only dropped from the z-order.
    if (at == windows_.end()) return;
    closed_.push_back(std::move(*at));
    windows_.erase(at);
}

void Application::collectGarbage() {
    // Releasing a window may close others; take the list first.
    auto closed = std::move(closed_);
    closed_.clear();
    closed.clear();
}

void Application::quit() {
    // A Close event that quits again returns at once, so platform_.quit runs once. The loop ends
    // only as each Close takes its window out of zOrder_.
    if (quitting_) return;
    quitting_ = true;
    while (!zOrder_.empty()) zOrder_.front()->Close();
    platform_.quit();
}

}  // namespace tk
