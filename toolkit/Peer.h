// What the on-screen side of a window, control or menu bar is told.
//
// The model keeps the truth; a peer is told that something changed and reads
// the model again. Peers belong to the backend (the Qt widgets); the model
// holds a plain pointer that the peer clears when it goes. In tests there are
// no peers and nothing is told.
#pragma once

namespace tk {

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void update() = 0;
    // The control should take the keyboard focus.
    virtual void focus() {}
};

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void update() = 0;          // title, size, position, colour, visibility
    virtual void bringToFront() = 0;
    virtual void close() = 0;           // the window has closed; hide it
};

class MenuBarPeer {
public:
    virtual ~MenuBarPeer() = default;
    virtual void update() = 0;          // enabled states changed
};

}  // namespace tk
