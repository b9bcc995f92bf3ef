// The screens a window can be on, and whether a window's title bar is on one.
//
// A window's Left and Top are those of its content, the menu bar included;
// the window manager draws the title bar right above. A position kept from
// another screen arrangement (a second monitor since unplugged) can leave
// that bar where the player cannot take hold of it, and the window could
// then never be dragged back.
#pragma once

#include <span>

namespace tk {

// The part of a screen that windows may use (without panels and docks), in
// the coordinates windows are placed in.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// The strip right above the content that every window manager's title bar
// covers; a taller bar only adds to what shows above it.
inline constexpr int TitleBarGrabHeight = 16;
// How much of that strip must show to take hold of it: this wide, or the
// whole width of a narrower window.
inline constexpr int TitleBarGrabWidth = 48;

// Whether a window of `width` with its content's top left corner at `left`,
// `top` shows a piece of its title bar that the player can drag: a strip
// TitleBarGrabHeight high right above the content, of which at least
// TitleBarGrabWidth pixels (or the window's width, if less) lie, the strip's
// full height, within one screen's area. With no screens known there is
// nothing to judge by, and every position counts as on a screen. Any int
// is safe: nothing overflows.
bool titleBarOnScreen(int left, int top, int width, std::span<const ScreenArea> screens);

}  // namespace tk
