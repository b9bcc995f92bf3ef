// The base of every control: name, index in a control array, rectangle,
// visibility, enabled state, edge locks, help tag and parent.
//
// Setting a property tells the control's peer, if it has one.
#pragma once

#include "toolkit/Peer.h"

#include <functional>
#include <string>

namespace tk {

class Window;

enum class ControlKind {
    StaticText, TextField, TextArea, PushButton, BevelButton, CheckBox, PopupMenu, Slider,
    Canvas, Rectangle, Separator, PopupArrow, ListBox, TabPanel, Timer, Socket,
};

// Which window edges a control keeps its distance to when the window resizes.
struct Locks {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

class Control {
public:
    Control(Window& window, std::string name, int index);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind kind() const = 0;

    Window& window() const { return window_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }          // -1 outside a control array
    long long creationOrder() const { return creationOrder_; }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    // Visible, and so is every control it lies on, each on the tab shown.
    bool shownOnScreen() const;
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    const Locks& locks() const { return locks_; }
    void setLocks(const Locks& locks) { locks_ = locks; }

    const std::string& helpTag() const { return helpTag_; }
    void setHelpTag(std::string tag);

    // The control this one lies on (a panel or a tab panel), and on which tab.
    Control* parent() const { return parent_; }
    int panelIndex() const { return panelIndex_; }
    void setParent(Control* parent, int panelIndex = -1);

    // Shown over links: the pointing hand instead of the arrow.
    bool pointingHandCursor() const { return pointingHandCursor_; }
    void setPointingHandCursor(bool on);

    // Raised once when the window opens, before the window's own Open event.
    std::function<void()> onOpen;

    ControlPeer* peer() const { return peer_; }
    void setPeer(ControlPeer* peer) { peer_ = peer; }

    // Gives this control the keyboard focus of its window.
    void setFocus();

protected:
    void changed();

private:
    Window& window_;
    std::string name_;
    int index_;
    long long creationOrder_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    Locks locks_;
    std::string helpTag_;
    Control* parent_ = nullptr;
    int panelIndex_ = -1;
    bool pointingHandCursor_ = false;
    ControlPeer* peer_ = nullptr;
};

}  // namespace tk
