/*
 * Holds a window's state and passes each change to its platform peer once the window is open. It
 * also runs the open, show and close lifecycle and routes keys and menu items to handlers. The
 * opened_, closing_ and closed_ flags are checked after every call into program code, because any
 * Open, Close or key handler may close the window while it runs. Controls sit in two lists:
 * controls_ owns them in creation order, which is the order searched for names and buttons, while
 * stacking_ gives the drawing order.
 */
#include "toolkit/Window.h"

#include "toolkit/Application.h"
#include "toolkit/Buttons.h"
#include "toolkit/Keys.h"
#include "toolkit/TextField.h"

#include <algorithm>

namespace tk {

// The window binds to whichever application is current when it is constructed, so it must be built
// while one exists.
Window::Window() : app_(Application::current()) {}

Window::~Window() {
    // The peer's widgets go first: they point at the controls.
    peer_.reset();
}

void Window::updatePeer() {
    // Before open() there is no peer, so setters only store their values.
    if (peer_) peer_->update();
}

void Window::setTitle(std::string title) {
    title_ = std::move(title);
    updatePeer();
}

void Window::setWidth(int width) {
    const int delta = width - width_;
    if (delta == 0) return;
    width_ = width;
    applyLocks(delta, 0);
    updatePeer();
}

void Window::setHeight(int height) {
    const int delta = height - height_;
    if (delta == 0) return;
    height_ = height;
    applyLocks(0, delta);
    updatePeer();
}

// A control locked to the right or bottom edge keeps its distance to it: it
// moves, or stretches when it is locked to the opposite edge too.
void Window::applyLocks(int deltaWidth, int deltaHeight) {
    for (const auto& control : controls_) {
        const Locks& locks = control->locks();
        // For example, when the width goes from 300 to 340 the delta is 40: a control locked right
        // only moves from left 250 to 290, and one locked both left and right grows from width 100
        // to 140.
        if (deltaWidth != 0 && locks.right) {
            if (locks.left) control->setWidth(control->width() + deltaWidth);
            else control->setLeft(control->left() + deltaWidth);
        }
        if (deltaHeight != 0 && locks.bottom) {
            if (locks.top) control->setHeight(control->height() + deltaHeight);
            else control->setTop(control->top() + deltaHeight);
        }
    }
}

void Window::setLeft(int left) {
    left_ = left;
    placed_ = true;
    updatePeer();
}

void Window::setTop(int top) {
    top_ = top;
    placed_ = true;
    updatePeer();
}

void Window::setBackColor(const Color& color) {
    backColor_ = color;
    updatePeer();
}

void Window::setHasBackColor(bool on) {
    hasBackColor_ = on;
    updatePeer();
}

void Window::open() {
    if (opened_) return;
    opened_ = true;
    visible_ = true;
    peer_ = app_.platform().createWindowPeer(*this);
    app_.bringToFront(*this);
    for (const auto& control : controls_) {
        // A control's Open handler may close the window; the rest of the handlers and Event_Open
        // are then skipped.
        if (closed_) return;
        if (control->onOpen) control->onOpen();
    }
    if (!closed_) Event_Open();
}

void Window::Show() {
    // A closed window is never shown again. The first Show opens it instead of merely raising it.
    if (closed_) return;
    if (!opened_) {
        open();
        return;
    }
    visible_ = true;
    updatePeer();
    app_.bringToFront(*this);
    if (peer_) peer_->bringToFront();
}

void Window::ShowWithin(Window& parent) {
    sheetParent_ = &parent;
    Show();
}

Window* Window::sheetParent() const {
    const auto open = app_.windows();
    // The given parent counts only while it is still among the application's open windows and is
    // not this window itself.
    if (sheetParent_ && sheetParent_ != this && std::find(open.begin(), open.end(), sheetParent_) != open.end()) {
        return sheetParent_;
    }
    Window* main = app_.mainWindow();
    return main == this ? nullptr : main;
}

void Window::ShowModalWithin(Window& parent) {
    if (closed_) return;
    sheetParent_ = &parent;
    // Until it is answered, windows that show meanwhile go behind it; the
    // wait ends when it closes, or here when the platform returns anyway.
    struct Wait {
        Window& window;
        // Wait ends the wait in its destructor, so the early return after Show() still ends it.
        explicit Wait(Window& waited) : window(waited) { window.app_.beginWait(window); }
        ~Wait() { window.app_.endWait(window); }
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;
    } wait(*this);
    Show();
    if (closed_) return;
    app_.platform().runModal(*this, parent);
}

void Window::SetFocus() { Show(); }

void Window::Close() {
    // closing_ blocks a second Close from inside a child's Close event, while closed_ stays false
    // so that those events still see this window open.
    if (closed_ || closing_) return;
    closing_ = true;
    for (Window* window : app_.windows()) {
        if (window != this && window->sheetParent() == this) window->Close();
    }
    closed_ = true;
    // Whoever waited on it waits no more, and its Close event or its peer
    // may bring other windows forward.
    app_.endWait(*this);
    Event_Close();
    visible_ = false;
    focus_ = nullptr;
    if (peer_) peer_->close();
    app_.windowClosed(*this);
}

void Window::userClose() {
    // Only a close asked for by the user can be refused; Close() called from code always proceeds.
    if (closed_ || Event_CancelClose()) return;
    Close();
}

void Window::activated() {
    if (closed_) return;
    app_.bringToFront(*this);
    Event_Activate();
}

void Window::deactivated() {
    if (!closed_) Event_Deactivate();
}

Control* Window::control(const std::string& name, int index) const {
    for (const auto& control : controls_) {
        // A negative index matches any index; the first match in creation order wins.
        if (control->name() == name && (index < 0 || control->index() == index)) return control.get();
    }
    return nullptr;
}

void Window::moveToFront(Control& control) {
    const auto at = std::find(stacking_.begin(), stacking_.end(), &control);
    if (at == stacking_.end()) return;
    stacking_.erase(at);
    stacking_.push_back(&control);
    updatePeer();
}

void Window::setFocusControl(Control* control) {
    // A disabled or hidden control is refused and the old focus is kept; null clears focus.
    if (control && !(control->enabled() && control->visible())) return;
    focus_ = control;
    if (focus_ && focus_->peer()) focus_->peer()->focus();
}

void Window::controlChanged(Control& control) {
    if (&control == focus_ && !(control.enabled() && control.visible())) focus_ = nullptr;
}

bool Window::keyDown(const std::string& key) {
    if (closed_) return false;
    // A focused text field takes the key alone: the window's Event_KeyDown is not asked, even when
    // the field has no handler.
    if (auto* field = dynamic_cast<TextField*>(focus_)) {
        return field->onKeyDown && field->onKeyDown(key);
    }
    return Event_KeyDown(key);
}

bool Window::typeKey(const std::string& key) {
    if (keyDown(key)) return true;
    // Checked again because the KeyDown handler may have closed the window.
    if (closed_ || !(isReturnKey(key) || isEscapeKey(key))) return false;
    const bool wantDefault = isReturnKey(key);
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<PushButton*>(control.get());
        // The first enabled, on-screen default or cancel button in creation order is pressed.
        if (!button || !button->enabled() || !button->shownOnScreen()) continue;
        if (wantDefault ? button->isDefault() : button->isCancel()) {
            button->push();
            return true;
        }
    }
    return false;
}

void Window::addMenuHandler(std::string name, std::function<bool()> handler) {
    menuHandlers_.emplace_back(std::move(name), std::move(handler));
}

bool Window::hasMenuHandler(const std::string& itemName) const {
    return std::any_of(menuHandlers_.begin(), menuHandlers_.end(),
                       [&](const auto& entry) { return sameItemName(entry.first, itemName); });
}

bool Window::answersMenuShortcut(const MenuItem& item) const {
    if (item.isSeparator() || item.shortcut().empty()) return false;
    // Document and Floating windows answer every shortcut.
    if (frame_ != Frame::Sheet && frame_ != Frame::Modal) return true;
    return item.role() == MenuItem::Role::Quit || hasMenuHandler(item.name());
}

bool Window::runMenuHandler(const std::string& itemName, bool& result) {
    // The first handler bound to a matching name runs; later duplicates never do.
    for (const auto& [name, handler] : menuHandlers_) {
        if (sameItemName(name, itemName)) {
            result = handler();
            return true;
        }
    }
    return false;
}

}  // namespace tk
