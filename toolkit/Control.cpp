/*
 * Each setter stores the new value and calls changed(), which tells the owning window through
 * controlChanged and then asks the peer, when one is bound, to update. Most setters return early
 * on an unchanged value and send nothing; setBounds, setHelpTag, setParent and
 * setPointingHandCursor always notify. shownOnScreen walks up the parent chain.
 */
#include "toolkit/Control.h"

#include "toolkit/Shapes.h"
#include "toolkit/Window.h"

namespace tk {

namespace {
// One counter for all controls that only ever grows, so creationOrder follows the order in which
// controls were constructed.
long long nextCreationOrder = 0;
}

Control::Control(Window& window, std::string name, int index)
    : window_(window), name_(std::move(name)), index_(index), creationOrder_(nextCreationOrder++) {}

Control::~Control() = default;

void Control::changed() {
    window_.controlChanged(*this);
    if (peer_) peer_->update();
}

void Control::setLeft(int left) {
    if (left == left_) return;
    left_ = left;
    changed();
}

void Control::setTop(int top) {
    if (top == top_) return;
    top_ = top;
    changed();
}

void Control::setWidth(int width) {
    if (width == width_) return;
    width_ = width;
    changed();
}

void Control::setHeight(int height) {
    if (height == height_) return;
    height_ = height;
    changed();
}

void Control::setBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed();
}

void Control::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

bool Control::shownOnScreen() const {
    for (const Control* item = this; item; item = item->parent()) {
        if (!item->visible()) return false;
        const auto* panel = dynamic_cast<const TabPanel*>(item->parent());
        // On a tab panel a control counts as hidden when the panel shows another tab; panelIndex
        // -1 means no particular tab. Example: panelIndex 2 on a panel whose value is 0 gives
        // false.
        if (panel && item->panelIndex() >= 0 && panel->value() != item->panelIndex()) return false;
    }
    return true;
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed();
}

void Control::setHelpTag(std::string tag) {
    helpTag_ = std::move(tag);
    changed();
}

void Control::setParent(Control* parent, int panelIndex) {
    parent_ = parent;
    panelIndex_ = panelIndex;
    changed();
}

void Control::setPointingHandCursor(bool on) {
    pointingHandCursor_ = on;
    changed();
}

void Control::setFocus() { window_.setFocusControl(this); }

}  // namespace tk
