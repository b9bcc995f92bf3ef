// Whether a title bar is on a screen; see Screens.h.
#include "toolkit/Screens.h"

#include <algorithm>

namespace tk {

bool titleBarOnScreen(int left, int top, int width, std::span<const ScreenArea> screens) {
    if (screens.empty()) return true;
    // In 64 bits, so that positions and sizes near the ends of int add safely.
    using Wide = long long;
    const Wide barLeft = left;
    const Wide barRight = barLeft + std::max(width, 1);
    const Wide barBottom = top;
    const Wide barTop = barBottom - TitleBarGrabHeight;
    const Wide needed = std::min<Wide>(TitleBarGrabWidth, barRight - barLeft);
    for (const ScreenArea& screen : screens) {
        const Wide areaLeft = screen.left;
        const Wide areaTop = screen.top;
        const Wide areaRight = areaLeft + screen.width;
        const Wide areaBottom = areaTop + screen.height;
        if (barTop < areaTop || barBottom > areaBottom) continue;
        if (std::min(barRight, areaRight) - std::max(barLeft, areaLeft) >= needed) return true;
    }
    return false;
}

}  // namespace tk
