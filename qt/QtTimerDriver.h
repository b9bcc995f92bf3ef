// Gives each of the game's timers a QTimer.
//
// Mode 1 is a single-shot QTimer, mode 2 a repeating one; a tick calls
// tk::Timer::fire() through dispatch(). Short periods (the card slide, the
// bank count, the window's growth) ask for a precise timer, the rest take
// Qt's coarse one.
#pragma once

#include "toolkit/Timer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>

namespace tavrell::qt {

class QtTimerDriver final : public QObject, public tk::TimerDriver {
    Q_OBJECT
public:
    QtTimerDriver();
    ~QtTimerDriver() override;

    void timerChanged(tk::Timer& timer) override;
    void timerRemoved(tk::Timer& timer) override;

    // Below this period a timer asks Qt for millisecond precision.
    static constexpr int precisePeriodLimit = 20;

private:
    QTimer& qtTimerFor(tk::Timer& timer);

    // The QTimers are children of the driver; a removed one is deleted
    // later, as it may be the very timer whose tick is running.
    std::map<const tk::Timer*, QPointer<QTimer>> timers_;
};

}  // namespace tavrell::qt
