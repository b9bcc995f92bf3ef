/*
 * A hidden control that reports its mode and period changes to the application's timer driver and
 * its removal when destroyed. fire runs onAction unless the timer is Off.
 */
#include "toolkit/Timer.h"

#include "toolkit/Application.h"
#include "toolkit/Window.h"

namespace tk {

Timer::Timer(Window& window, std::string name, int index)
    : Control(window, std::move(name), index), driver_(Application::current().timerDriver()) {
    setVisible(false);
}

Timer::~Timer() { driver_.timerRemoved(*this); }

void Timer::setMode(int mode) {
    if (mode < Off || mode > Multiple) mode = Off;
    mode_ = mode;
    driver_.timerChanged(*this);
}

void Timer::setPeriod(int milliseconds) {
    period_ = milliseconds < 1 ? 1 : milliseconds;
    if (mode_ != Off) driver_.timerChanged(*this);
}

void Timer::fire() {
    if (mode_ == Off) return;
    // A Single timer turns itself Off before onAction runs, so a handler that sets a mode again
    // keeps it.
    if (mode_ == Single) mode_ = Off;
    if (onAction) onAction();
}

}  // namespace tk
