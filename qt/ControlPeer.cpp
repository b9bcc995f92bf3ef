// What every control's peer does; see ControlPeer.h.
#include "qt/ControlPeer.h"

#include "qt/ButtonPeers.h"
#include "qt/ChoicePeers.h"
#include "qt/EventDispatch.h"
#include "qt/ListBoxPeer.h"
#include "qt/ShapePeers.h"
#include "qt/Style.h"
#include "qt/TextPeers.h"
#include "toolkit/Controls.h"
#include "toolkit/Window.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tavrell::qt {

// The peer becomes a QObject child of its widget, so Qt deletes it with that widget. It also
// registers itself with the model control, so the model can reach it through peer().
ControlPeerBase::ControlPeerBase(tk::Control& control, QWidget& widget)
    : QObject(&widget), control_(&control), widget_(widget) {
    // Neither a click nor Tab gives the widget the keyboard focus.
    widget_.setFocusPolicy(Qt::NoFocus);
    control.setPeer(this);
}

ControlPeerBase::~ControlPeerBase() { detach(); }

// This clears the control's link only while it still names this peer, so a peer registered later
// for the same control stays linked. A second call returns at once, which is why the destructor
// may call it after the window's peer already has.
void ControlPeerBase::detach() {
    if (!control_) return;
    if (control_->peer() == this) control_->setPeer(nullptr);
    control_ = nullptr;
}

void ControlPeerBase::update() {
    if (!control_) return;
    const tk::Control& control = *control_;
    // This is read before setVisible() so that a change in visibility can be detected below.
    const bool wasHidden = widget_.isHidden();
    widget_.setGeometry(control.left(), control.top(), control.width(), control.height());
    widget_.setEnabled(control.enabled());
    widget_.setToolTip(toQString(control.helpTag()));
    if (control.pointingHandCursor()) widget_.setCursor(Qt::PointingHandCursor);
    else widget_.unsetCursor();
    // The kind's own state is applied before the widget is shown, so it never appears with stale
    // contents.
    updateKind();
    widget_.setVisible(control.shownOnScreen());
    // A tab panel always refreshes its children, since switching tabs changes which of them show
    // while the panel's own visibility stays the same.
    if (wasHidden != widget_.isHidden() || control.kind() == tk::ControlKind::TabPanel) updateChildren();
}

// Controls lying on this one show and hide with it, and with its tabs.
void ControlPeerBase::updateChildren() {
    // This scans every control of the window and reaches only direct children. Each child's
    // update() goes on to its own children when its visibility changed.
    for (const auto& other : control_->window().controls()) {
        if (other->parent() == control_ && other->peer()) other->peer()->update();
    }
}

void ControlPeerBase::focus() {
    if (control_) widget_.setFocus(Qt::OtherFocusReason);
}

void ControlPeerBase::userAction(const std::function<void()>& handler) {
    if (!control_) return;
    // The handler may destroy this peer (for example by closing the window); the guard then skips
    // update(). After detach(), control_ is null and update() returns at once.
    const QPointer<ControlPeerBase> self(this);
    dispatch(handler);
    if (self) update();
}

// Mouse events other than a press, an entry or an exit return false. So does a kind with no such
// handler, or an empty one, which leaves the event to Qt.
bool ControlPeerBase::mouseEvent(const QEvent& event, const MouseHandlers& handlers) {
    std::function<void()>* handler = nullptr;
    switch (event.type()) {
    case QEvent::MouseButtonPress: handler = handlers.down; break;
    case QEvent::Enter: handler = handlers.enter; break;
    case QEvent::Leave: handler = handlers.exit; break;
    default: return false;
    }
    if (!handler || !*handler) return false;
    // The lambda holds a pointer to the model's own handler and calls it in place.
    userAction([handler] { if (*handler) (*handler)(); });
    // Entry and exit run their handlers but still return false, so Qt processes them too.
    return event.type() == QEvent::MouseButtonPress;
}

ControlPeerBase* createControlPeer(tk::Control& control, QWidget& content) {
    // Each cast relies on kind() matching the control's real type. A kind not listed here also
    // falls through to null.
    switch (control.kind()) {
    case tk::ControlKind::StaticText: return new StaticTextPeer(static_cast<tk::StaticText&>(control), content);
    case tk::ControlKind::TextField: return new TextFieldPeer(static_cast<tk::TextField&>(control), content);
    case tk::ControlKind::TextArea: return new TextAreaPeer(static_cast<tk::TextArea&>(control), content);
    case tk::ControlKind::PushButton: return new PushButtonPeer(static_cast<tk::PushButton&>(control), content);
    case tk::ControlKind::BevelButton: return new BevelButtonPeer(static_cast<tk::BevelButton&>(control), content);
    case tk::ControlKind::CheckBox: return new CheckBoxPeer(static_cast<tk::CheckBox&>(control), content);
    case tk::ControlKind::PopupMenu: return new PopupMenuPeer(static_cast<tk::PopupMenu&>(control), content);
    case tk::ControlKind::Slider: return new SliderPeer(static_cast<tk::Slider&>(control), content);
    case tk::ControlKind::Canvas: return new CanvasPeer(static_cast<tk::Canvas&>(control), content);
    case tk::ControlKind::Rectangle: return new RectanglePeer(static_cast<tk::Rectangle&>(control), content);
    case tk::ControlKind::Separator: return new SeparatorPeer(static_cast<tk::Separator&>(control), content);
    case tk::ControlKind::PopupArrow: return new PopupArrowPeer(static_cast<tk::PopupArrow&>(control), content);
    case tk::ControlKind::ListBox: return new ListBoxPeer(static_cast<tk::ListBox&>(control), content);
    case tk::ControlKind::TabPanel: return new TabPanelPeer(static_cast<tk::TabPanel&>(control), content);
    case tk::ControlKind::Timer:
    case tk::ControlKind::Socket: break;
    }
    return nullptr;
}

}  // namespace tavrell::qt
