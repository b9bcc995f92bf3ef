// A window's on-screen form: a fixed-size top-level widget with the model's
// title, size, position and background, a menu bar where the model has one,
// and a peer per control laid on its content at the model's coordinates, in
// the model's stacking order.
//
// While the program waits on a window (ShowModalWithin), a window that
// shows or comes forward goes behind it again, as the model orders them,
// and a sheet that shows takes its hold over its window only once the wait
// is over. The window waited on shows after those opened before it and is
// the one that asks for the keyboard; the others show without asking.
//
// A window that a modal one keeps the player out of never keeps the
// keyboard: made active (by a click, or by a window manager), it hands the
// activation on to the modal window.
//
// The close box asks the model (userClose) and never closes by itself;
// activation, moves and window-level keys are reported to the model. When
// the model window goes, every link to it is cut at once and the widgets are
// deleted later, since the event that closed the window may still be running
// inside one of them.
#pragma once

#include "toolkit/Peer.h"
#include "toolkit/Window.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>

namespace tavrell::qt {

class MenuBarPeer;

class WindowWidget final : public QWidget {
    Q_OBJECT
public:
    WindowWidget(tk::Window& window, Qt::WindowFlags flags);
    QWidget& content() const { return *content_; }
    // The model window goes; nothing reaches it from here on.
    void detach() { window_ = nullptr; }

signals:
    void closedByModel();
    void moved();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    bool keyPressed(const QKeyEvent& event);
    bool handActivationToModal();

    tk::Window* window_;
    QWidget* content_;
    // Qt's modality keeps input from this window (a window-modal window
    // over it, or over the window it belongs to, or an application-modal one).
    bool blocked_ = false;
};

class WindowPeer final : public tk::WindowPeer {
public:
    explicit WindowPeer(tk::Window& window);
    ~WindowPeer() override;

    void update() override;
    void bringToFront() override;
    void close() override;

    // The peer this platform gave `window`, if any.
    static WindowPeer* of(const tk::Window& window);
    // The peer of the game's front window, if there is one.
    static WindowPeer* front();
    WindowWidget& widget() const { return *widget_; }

    // Shows the window in front of `parent`, blocking input to it.
    void showModalWithin(const WindowPeer* parent);

private:
    void createMissingControlPeers();
    void applyStacking();
    void applyGeometry();
    void writeBackPosition();
    void attachSheet();
    void firstShow();
    void showOthersOpenedBefore();
    void setShown(bool shown);
    bool keepWaitedOnInFront() const;
    // The peer of the window the program waits on, if any.
    static WindowPeer* waitedOn();
    // Unless the program still waits on a window, the sheets that showed
    // while it waited keep the player out of their windows from now on;
    // true when one was shown again for it.
    static bool holdDeferredSheets();
    int menuBarHeight() const;

    tk::Window& window_;
    // The context of every connection that calls back into this peer, so
    // none outlives it.
    QObject links_;
    QPointer<WindowWidget> widget_;
    QPointer<MenuBarPeer> menuBarPeer_;
    // Size and position go to the window system once per event, so the
    // program's Left then Top arrive as one move, not two.
    QTimer geometryLater_;
    QPoint requestedPosition_;
    bool shown_ = false;
    bool holdAfterWait_ = false;
};

}  // namespace tavrell::qt
