// The program's start and end, the same on screen and in tests.
//
// The caller supplies the platform, the timer driver and the event loop; the
// Qt front end passes its own, a test passes the scripted platform, the
// virtual clock and a function that plays the part of the user.
#pragma once

#include "toolkit/Platform.h"
#include "toolkit/Timer.h"

#include <functional>

namespace tavrell {

// Starts the program (the settings file's type record, the application with
// its menu bar and handlers, the table window), runs `runEventLoop` and
// returns its status, then lets the program-wide objects go in their order.
// A failure that escapes the start or the event loop is shown in a message
// box; the program still shuts down in order and returns a non-zero status.
int _Main(tk::Platform& platform, tk::TimerDriver& timers, const std::function<int()>& runEventLoop);

}  // namespace tavrell
