/*
 * Keeps one entry per armed timer with its due time in virtual milliseconds; time moves only
 * through advance and runUntil, which fire entries one at a time through fireNext.
 */
#include "tests/support/VirtualClock.h"

#include "toolkit/Application.h"

#include <algorithm>

namespace tavrell::test {

// Dropping the old entry keeps one per timer, and the wait counts from now, so re-arming restarts
// it.
void VirtualClock::timerChanged(tk::Timer& timer) {
    timerRemoved(timer);
    if (timer.mode() != tk::Timer::Off) entries_.push_back({&timer, now_ + timer.period()});
}

void VirtualClock::timerRemoved(tk::Timer& timer) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.timer == &timer; });
}

bool VirtualClock::armed(const tk::Timer& timer) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.timer == &timer; });
}

bool VirtualClock::fireNext(long long until) {
    const auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.due != b.due) return a.due < b.due;
        return a.timer->creationOrder() < b.timer->creationOrder();
    });
    if (next == entries_.end() || next->due > until) return false;
    // The entry is moved on or erased before fire(), which may re-arm or stop the timer and so
    // change entries_.
    tk::Timer& timer = *next->timer;
    now_ = next->due;
    if (timer.mode() == tk::Timer::Multiple) next->due = now_ + timer.period();
    else entries_.erase(next);
    timer.fire();
    if (tk::Application::exists()) tk::Application::current().collectGarbage();
    return true;
}

void VirtualClock::advance(long long milliseconds) {
    const long long until = now_ + milliseconds;
    while (fireNext(until)) {
    }
    // now_ reaches until even when nothing fired: a 200 ms timer armed at 0 survives advance(199)
    // and fires on advance(1).
    now_ = until;
}

bool VirtualClock::runUntil(const std::function<bool()>& done, long long limit) {
    const long long until = now_ + limit;
    while (!done()) {
        if (!fireNext(until)) return false;
    }
    return true;
}

bool VirtualClock::runUntilIdle(long long limit) {
    return runUntil([this] { return entries_.empty(); }, limit);
}

}  // namespace tavrell::test
