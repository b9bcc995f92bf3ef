// A timer with the three modes the game's animations are built from.
//
// Mode 0 is off, 1 fires once after the period, 2 fires every period.
// Setting a mode of 1 or 2, or a new period while running, starts the period
// afresh. A mode-1 timer reads 0 when its handler runs, so the handler can
// arm it again with mode 1; a mode-2 timer is rescheduled before its handler
// runs, so the handler can stop it. Who fires it is the TimerDriver: the
// virtual clock in tests, a QTimer in the program.
#pragma once

#include "toolkit/Control.h"

namespace tk {

class Timer;

class TimerDriver {
public:
    virtual ~TimerDriver() = default;
    // The timer's mode or period changed: (re)arm it, or stop it at mode 0.
    virtual void timerChanged(Timer& timer) = 0;
    // The timer is going away.
    virtual void timerRemoved(Timer& timer) = 0;
};

class Timer final : public Control {
public:
    Timer(Window& window, std::string name, int index);
    ~Timer() override;
    ControlKind kind() const override { return ControlKind::Timer; }

    enum Mode { Off = 0, Single = 1, Multiple = 2 };
    int mode() const { return mode_; }
    void setMode(int mode);
    int period() const { return period_; }
    void setPeriod(int milliseconds);

    std::function<void()> onAction;

    // Called by the driver when the period has run out.
    void fire();

private:
    TimerDriver& driver_;
    int mode_ = Off;
    int period_ = 1000;
};

}  // namespace tk
