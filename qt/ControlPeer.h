// What every control's peer does, whatever its kind: place its widget at the
// model's rectangle in window coordinates, show it or hide it, enable it,
// give it the help tag and the cursor, and carry user actions back to the
// model through dispatch().
//
// A peer is a translator: on update() it reads the model again and tells
// the widget; it keeps no state of the game. The peer is a child of its
// widget, which is a child of the window's content; the window's peer cuts
// every link to the model (detach) before the model's controls go, and the
// widgets are deleted later, since a user action may be what closed the
// window.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Peer.h"

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace tavrell::qt {

class ControlPeerBase : public QObject, public tk::ControlPeer {
    Q_OBJECT
public:
    ControlPeerBase(tk::Control& control, QWidget& widget);
    ~ControlPeerBase() override;

    void update() final;
    void focus() override;
    // The model control goes: forget it; nothing reaches it from here on.
    void detach();

    QWidget& widget() const { return widget_; }
    tk::Control* control() const { return control_; }

protected:
    virtual void updateKind() = 0;
    // Runs a model handler for something the user did, then reads the model
    // again, so the widget shows what the model decided.
    void userAction(const std::function<void()>& handler);

    // The mouse handlers of a control; null where its kind has none.
    struct MouseHandlers {
        std::function<void()>* down = nullptr;
        std::function<void()>* enter = nullptr;
        std::function<void()>* exit = nullptr;
    };
    // Runs the handler for a press, an entry or an exit of the mouse. True
    // when the press was taken: a control with no MouseDown handler lets it
    // through to what lies below.
    bool mouseEvent(const QEvent& event, const MouseHandlers& handlers);

    template <class C>
    C& model() const {
        return static_cast<C&>(*control_);
    }

private:
    void updateChildren();

    tk::Control* control_;
    QWidget& widget_;
};

// Makes the peer and widget for a control on `content`; null for the kinds
// with nothing to show (timers, sockets).
ControlPeerBase* createControlPeer(tk::Control& control, QWidget& content);

}  // namespace tavrell::qt
