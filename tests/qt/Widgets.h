// The Qt widgets behind the game's windows and controls, for the tests that
// click and type on them as a player would.
#pragma once

#include "qt/ControlPeer.h"
#include "qt/WindowPeer.h"
#include "toolkit/Control.h"
#include "toolkit/Window.h"

#include <gtest/gtest.h>

namespace tavrell::test {

// The widget of `control`'s peer, as the kind of widget `W` it must be.
template <class W>
W& widgetOf(const tk::Control& control) {
    auto* peer = dynamic_cast<qt::ControlPeerBase*>(control.peer());
    EXPECT_NE(nullptr, peer) << control.name();
    return dynamic_cast<W&>(peer->widget());
}

// The top-level widget of an open window.
inline qt::WindowWidget& screen(const tk::Window& window) { return qt::WindowPeer::of(window)->widget(); }

}  // namespace tavrell::test
