// A clock for tests: timers fire when the test moves time on, in order of
// due time and, at equal times, in the order the timers were created.
#pragma once

#include "toolkit/Timer.h"

#include <functional>
#include <vector>

namespace tavrell::test {

class VirtualClock final : public tk::TimerDriver {
public:
    void timerChanged(tk::Timer& timer) override;
    void timerRemoved(tk::Timer& timer) override;

    long long now() const { return now_; }
    // Fires every timer that falls due within the next `milliseconds`.
    void advance(long long milliseconds);
    // Fires timers one by one until `done` holds; false if it still doesn't
    // after `limit` milliseconds or when no timer is left to fire.
    bool runUntil(const std::function<bool()>& done, long long limit = 600000);
    // Fires timers until none is armed; false if that takes over `limit`.
    bool runUntilIdle(long long limit = 600000);
    bool armed(const tk::Timer& timer) const;
    int armedCount() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        tk::Timer* timer;
        long long due;
    };
    // Fires the next timer due at or before `until`; false when there is none.
    bool fireNext(long long until);

    long long now_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace tavrell::test
