// A window: its properties, its controls in creation order, its events and
// the menu handlers it binds by item name.
//
// Program windows derive from it, create their controls in their constructor
// and override the Event_ methods. A window is opened once (open()), may be
// shown and brought to the front any number of times, and is closed once;
// the application keeps a closed window alive until the current event is
// over, so a handler may close its own window safely.
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Control.h"
#include "toolkit/MenuBar.h"
#include "toolkit/Peer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class Application;

class Window {
public:
    enum class Frame { Document, Sheet, Modal, Floating };

    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Application& app() const { return app_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    int width() const { return width_; }
    int height() const { return height_; }
    // Changing the size moves and stretches the controls locked to the edges.
    void setWidth(int width);
    void setHeight(int height);
    int left() const { return left_; }
    int top() const { return top_; }
    void setLeft(int left);
    void setTop(int top);
    // False until the program places the window; the platform then centres it.
    bool placed() const { return placed_; }
    void unplace() { left_ = 0; top_ = 0; placed_ = false; }   // back to where a new window goes

    Color backColor() const { return backColor_; }
    void setBackColor(const Color& color);
    bool hasBackColor() const { return hasBackColor_; }
    void setHasBackColor(bool on);

    Frame frame() const { return frame_; }
    void setFrame(Frame frame) { frame_ = frame; }
    bool closeButton() const { return closeButton_; }
    void setCloseButton(bool on) { closeButton_ = on; }
    bool minimizeButton() const { return minimizeButton_; }
    void setMinimizeButton(bool on) { minimizeButton_ = on; }

    const std::shared_ptr<MenuBar>& menuBar() const { return menuBar_; }
    void setMenuBar(std::shared_ptr<MenuBar> bar) { menuBar_ = std::move(bar); }

    bool visible() const { return visible_; }
    bool isOpen() const { return opened_ && !closed_; }
    bool isClosed() const { return closed_; }

    // Lifecycle. open() runs once: it makes the window visible, gives it its
    // on-screen form, raises every control's Open and then the window's.
    void open();
    void Show();
    // Shows a sheet within `parent`.
    void ShowWithin(Window& parent);
    // The open window a sheet belongs to: the one given to ShowWithin, else
    // the application's main window; null when there is none.
    Window* sheetParent() const;
    // Shows the window modally within parent; returns when it has closed.
    // Meanwhile it stays the front window: one shown or activated while it
    // waits goes behind it.
    void ShowModalWithin(Window& parent);
    // Closes the windows that belong to this one first (those whose sheet
    // parent it is: for the main window, every window not shown within
    // another), while this one is still open for their Close events; then
    // this one, with its Close event.
    void Close();
    // Brings the window to the front and makes it the active window.
    void SetFocus();

    // Controls, in creation order; later ones lie in front of earlier ones.
    template <class C>
    C& add(std::string name, int index = -1) {
        auto control = std::make_unique<C>(*this, std::move(name), index);
        C& result = *control;
        controls_.push_back(std::move(control));
        stacking_.push_back(&result);
        return result;
    }
    Control* control(const std::string& name, int index = -1) const;
    template <class C>
    C* find(const std::string& name, int index = -1) const {
        return dynamic_cast<C*>(control(name, index));
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // Drawing order, back to front: creation order unless moved.
    const std::vector<Control*>& stacking() const { return stacking_; }
    void moveToFront(Control& control);

    Control* focus() const { return focus_; }
    void setFocusControl(Control* control);

    // Input from the platform (or a test).
    // A key typed in the window: the focused text field's KeyDown first,
    // else the window's. True when a handler used the key.
    bool keyDown(const std::string& key);
    // A key as the user types it: keyDown first; a Return or Enter that no
    // handler used presses the window's default button, an Escape its cancel
    // button. True when something used the key.
    bool typeKey(const std::string& key);
    // The user clicked the close box or the window manager asked to close.
    void userClose();
    // The window became or stopped being the active one.
    void activated();
    void deactivated();

    // Menu handlers bound by item name, matched without regard to case.
    void addMenuHandler(std::string name, std::function<bool()> handler);
    bool hasMenuHandler(const std::string& itemName) const;
    // Whether the application's shortcut for `item` works while this window,
    // which shows no menu bar of its own, has the keyboard. A window beside
    // the others answers every shortcut. A sheet or modal dialog keeps the
    // player out of the window it belongs to, so it answers only Quit (which
    // still closes everything in order) and the items it handles itself.
    bool answersMenuShortcut(const MenuItem& item) const;
    // Runs the handler bound to the item; false when there is none.
    bool runMenuHandler(const std::string& itemName, bool& result);

    WindowPeer* peer() const { return peer_.get(); }

    // Events, named as the program's windows handle them.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // True refuses a close asked for by the user.
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual bool Event_KeyDown(const std::string&) { return false; }
    virtual void Event_EnableMenuItems() {}

    // Called by the controls when they change; keeps focus on usable controls.
    void controlChanged(Control& control);

private:
    void updatePeer();
    void applyLocks(int deltaWidth, int deltaHeight);

    Application& app_;
    std::string title_;
    int width_ = 300;
    int height_ = 200;
    int left_ = 0;
    int top_ = 0;
    bool placed_ = false;
    Color backColor_{255, 255, 255};
    bool hasBackColor_ = false;
    Frame frame_ = Frame::Document;
    bool closeButton_ = true;
    bool minimizeButton_ = true;
    std::shared_ptr<MenuBar> menuBar_;
    Window* sheetParent_ = nullptr;
    bool visible_ = false;
    bool opened_ = false;
    bool closing_ = false;
    bool closed_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> stacking_;
    Control* focus_ = nullptr;
    std::vector<std::pair<std::string, std::function<bool()>>> menuHandlers_;
    std::unique_ptr<WindowPeer> peer_;
};

}  // namespace tk
