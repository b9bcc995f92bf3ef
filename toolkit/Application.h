// The application object: the platform and timer driver in use, the shared
// menu bar, the application-level menu handlers and the open windows.
//
// There is one application at a time. Tests make one per test with a
// scripted platform and a virtual clock; the program makes one on Qt.
// Window accessors reach it through Application::current().
#pragma once

#include "toolkit/MenuBar.h"
#include "toolkit/Platform.h"
#include "toolkit/TextField.h"
#include "toolkit/Timer.h"
#include "toolkit/Window.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace tk {

class Application {
public:
    Application(Platform& platform, TimerDriver& timerDriver);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& current();
    static bool exists();

    Platform& platform() const { return platform_; }
    TimerDriver& timerDriver() const { return timerDriver_; }

    const std::shared_ptr<MenuBar>& menuBar() const { return menuBar_; }
    void setMenuBar(std::shared_ptr<MenuBar> bar) { menuBar_ = std::move(bar); }

    void addMenuHandler(std::string name, std::function<bool()> handler);
    bool hasMenuHandler(const std::string& itemName) const;

    // Brings the menu items' enabled states up to date: every item from its
    // automatic-enabling flag, the edit commands that the focused text field
    // can carry out, then the front window's EnableMenuItems.
    void enableMenuItems();
    // The user chose a menu item: the front window's handler runs first, the
    // application's when the window has none. An item no handler takes does
    // what its role says: Quit quits, an edit command acts on the focused
    // text field. A disabled item does nothing. True when the choice did
    // something.
    bool chooseMenuItem(const std::string& itemName);

    // Windows. adopt() takes a new window; the accessor pattern is openWindow().
    Window& adopt(std::unique_ptr<Window> window);
    template <class W>
    W* findOpen() const {
        for (const auto& window : windows_) {
            if (auto* found = dynamic_cast<W*>(window.get()); found && !found->isClosed()) return found;
        }
        return nullptr;
    }
    // The open windows, front to back.
    std::vector<Window*> windows() const;
    Window* frontWindow() const;
    // The text field with the keyboard focus in the front window, if any.
    TextField* focusedField() const;
    // The oldest open window: the program's default window.
    Window* mainWindow() const;
    // Puts the window in front, but behind the windows a modal wait runs
    // for: what the program waits on stays in front until it is answered.
    void bringToFront(Window& window);

    // ShowModalWithin waits on `window` from beginWait until endWait, which
    // its Close calls too; waits nest.
    void beginWait(Window& window);
    void endWait(Window& window);
    // The window the innermost modal wait runs for; null when none runs.
    Window* waitedOn() const;

    // A window closed: it is released after the current event (collectGarbage).
    void windowClosed(Window& window);
    void collectGarbage();

    // Closes every open window, front first, running their Close events, and
    // ends the event loop.
    void quit();
    bool quitting() const { return quitting_; }

    // What a part of the program keeps for as long as this application runs:
    // one object of each type, made at the first call. It goes with the
    // application, after its windows and its menu bar, so nothing kept by one
    // application reaches the next (tests make many in one process).
    template <class T>
    T& state() {
        auto& slot = states_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    void keepWaitedOnInFront();

    Platform& platform_;
    TimerDriver& timerDriver_;
    std::map<std::type_index, std::shared_ptr<void>> states_;   // declared before the menu bar, so released after it
    std::shared_ptr<MenuBar> menuBar_;
    std::vector<std::pair<std::string, std::function<bool()>>> menuHandlers_;
    std::vector<std::unique_ptr<Window>> windows_;   // in order of creation
    std::vector<Window*> zOrder_;                    // open windows, front first
    std::vector<Window*> waits_;                     // windows waited on, outermost first
    std::vector<std::unique_ptr<Window>> closed_;
    bool quitting_ = false;
};

// The window accessor pattern: the open window of class W, or a new one,
// created from `args`, opened (which raises its Open event) and made visible.
// The arguments are used only when a window is made.
template <class W, class... Args>
W& openWindow(Args&&... args) {
    auto& app = Application::current();
    if (auto* window = app.findOpen<W>()) return *window;
    auto& window = static_cast<W&>(app.adopt(std::make_unique<W>(std::forward<Args>(args)...)));
    window.open();
    return window;
}

}  // namespace tk
