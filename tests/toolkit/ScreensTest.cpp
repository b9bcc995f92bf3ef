/*
 * Checks titleBarOnScreen, which judges whether a window at a stored left, content top and width
 * still has enough title bar on some screen to be taken hold of. The expected results fix the
 * rule. The 16 pixels of bar above the content top must lie within one screen's area. On that same
 * screen, at least 48 pixels of the bar's width must show, or the whole of a narrower window.
 * Cases at the ends of int expect what plain arithmetic gives, without wrapping. With no screens
 * known, every place counts as on screen.
 */
#include "toolkit/Screens.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace tk {
namespace {

// A 1280 by 800 laptop screen with a 24-pixel panel at the top, and a second
// screen of 1920 by 1080 to its right, lower by 100.
const ScreenArea Laptop{0, 24, 1280, 776};
// Each area reads as left, top, width and height, so the laptop's usable part runs from 24 down to
// 800.
const ScreenArea Second{1280, 100, 1920, 1080};

// Worked case: a window at -322 with width 370 leaves -322 + 370 = 48 pixels on the laptop and
// passes, while at -323 only 47 show. A bar split 24 and 24 over two screens fails, because the
// pixels are not added up across screens.
TEST(Screens, ATitleBarCountsAsOnScreenWhenEnoughOfItCanBeTakenHoldOf) {
    const struct {
        const char* name;
        int left, top, width;
        std::vector<ScreenArea> screens;
        bool onScreen;
    } cases[] = {
        {"well inside", 100, 100, 370, {Laptop}, true},
        {"the bar right under the panel", 0, 24 + 16, 370, {Laptop}, true},
        {"the bar one pixel into the panel", 0, 24 + 15, 370, {Laptop}, false},
        {"the content's top on the bottom edge", 100, 800, 370, {Laptop}, true},
        {"the content's top below the bottom edge", 100, 801, 370, {Laptop}, false},
        {"off the left, 48 pixels showing", -322, 100, 370, {Laptop}, true},
        {"off the left, 47 pixels showing", -323, 100, 370, {Laptop}, false},
        {"off the right, 48 pixels showing", 1232, 100, 370, {Laptop}, true},
        {"off the right, 47 pixels showing", 1233, 100, 370, {Laptop}, false},
        {"above the top", 100, -200, 370, {Laptop}, false},
        {"far below", 100, 5000, 370, {Laptop}, false},
        {"a narrow window shows all of its bar", 1250, 100, 30, {Laptop}, true},
        {"a narrow window with a pixel off", 1251, 100, 30, {Laptop}, false},
        {"on the second screen", 2000, 500, 370, {Laptop, Second}, true},
        {"where the second screen was unplugged", 2000, 500, 370, {Laptop}, false},
        {"above the second screen's top, beside the laptop's", 1400, 50, 370, {Laptop, Second}, false},
        {"split over both, 48 on neither", 1256, 200, 48, {Laptop, Second}, false},
        {"split over both, enough on the second", 1200, 200, 370, {Laptop, Second}, true},
        {"a screen left of the main one", -1000, 300, 370, {Laptop, {-1024, 0, 1024, 768}}, true},
        {"the stored values of a lost monitor", -99999999, INT_MAX, 370, {Laptop}, false},
        {"the least int", INT_MIN, INT_MIN, 370, {Laptop}, false},
        {"the greatest int", INT_MAX, INT_MAX, INT_MAX, {Laptop}, false},
        {"the widest window, from left of the screen", -100, 100, INT_MAX, {Laptop}, true},
        {"the widest window from the least left ends short", INT_MIN, 100, INT_MAX, {Laptop}, false},
        {"a screen at the far end of int", INT_MAX - 100, INT_MAX - 100, 370, {{INT_MAX - 200, INT_MAX - 200, 200, 200}},
         true},
        {"a screen of no size", 100, 100, 370, {{0, 0, 0, 0}}, false},
        {"no screens known: nothing to judge by", -99999999, INT_MAX, 370, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.onScreen, titleBarOnScreen(c.left, c.top, c.width, c.screens));
    }
}

}  // namespace
}  // namespace tk
