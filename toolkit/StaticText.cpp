// A label's room; see StaticText.h.
#include "toolkit/StaticText.h"

#include "toolkit/Window.h"

#include <algorithm>

namespace tk {

namespace {

// The strict comparisons mean two controls share a line only when their vertical spans overlap;
// one that merely touches this one's top or bottom edge does not cut its room.
bool sameLine(const Control& a, const Control& b) {
    return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

}  // namespace

int StaticText::room() const {
    if (multiline_ || style_.alignment == Alignment::Center) return width();
    const auto& stacking = window().stacking();
    // Only controls after this one in the window's stacking count as lying in front; a label
    // missing from the stacking keeps its whole box.
    auto inFront = std::find(stacking.begin(), stacking.end(), this);
    if (inFront == stacking.end()) return width();
    const int right = left() + width();
    int room = width();
    for (++inFront; inFront != stacking.end(); ++inFront) {
        const Control& other = **inFront;
        if (!other.shownOnScreen() || other.width() <= 0 || !sameLine(*this, other)) continue;
        if (style_.alignment == Alignment::Left) {
            // The room only shrinks, so the nearest edge wins. For example, a label at left 10,
            // width 200, with a control at left 150 gets room 140.
            if (other.left() > left() && other.left() < left() + room) room = other.left() - left();
        } else {
            const int otherRight = other.left() + other.width();
            // This mirrors the left case from the label's right edge: the nearest right edge of a
            // control inside the room cuts it.
            if (otherRight < right && otherRight > right - room) room = right - otherRight;
        }
    }
    return room;
}

}  // namespace tk
