// Gives each of the game's timers a QTimer; see QtTimerDriver.h.
#include "qt/QtTimerDriver.h"

#include "qt/EventDispatch.h"

namespace tavrell::qt {

QtTimerDriver::QtTimerDriver() = default;

// Each QTimer still alive is disconnected so that no late tick reaches a driver being destroyed; a
// QPointer already nulled is skipped.
QtTimerDriver::~QtTimerDriver() {
    for (auto& [timer, qtTimer] : timers_) {
        if (qtTimer) qtTimer->disconnect(this);
    }
}

QTimer& QtTimerDriver::qtTimerFor(tk::Timer& timer) {
    // The first call inserts an empty slot, which is then filled. The tick keeps a reference to
    // the timer, so timerRemoved must come before the timer is gone.
    auto& slot = timers_[&timer];
    if (!slot) {
        slot = new QTimer(this);
        connect(slot, &QTimer::timeout, this, [&timer] { dispatch([&timer] { timer.fire(); }); });
    }
    return *slot;
}

void QtTimerDriver::timerChanged(tk::Timer& timer) {
    QTimer& qtTimer = qtTimerFor(timer);
    // Stopping first makes any change restart the period from now; Off leaves the timer stopped.
    qtTimer.stop();
    if (timer.mode() == tk::Timer::Off) return;
    // For example, a 16 ms period gets a precise timer and a 20 ms period a coarse one.
    qtTimer.setTimerType(timer.period() < precisePeriodLimit ? Qt::PreciseTimer : Qt::CoarseTimer);
    qtTimer.setSingleShot(timer.mode() == tk::Timer::Single);
    qtTimer.start(timer.period());
}

void QtTimerDriver::timerRemoved(tk::Timer& timer) {
    const auto at = timers_.find(&timer);
    if (at == timers_.end()) return;
    if (QTimer* qtTimer = at->second) {
        qtTimer->stop();
        qtTimer->disconnect(this);
        qtTimer->deleteLater();
    }
    timers_.erase(at);
}

}  // namespace tavrell::qt
