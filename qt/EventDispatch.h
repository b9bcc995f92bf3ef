// The one way an event from Qt enters the game.
//
// Every timer tick, click, key, menu choice, HTTP reply and window event runs
// its model handler through dispatch(): afterwards the windows closed during
// the event are released and the menu items' enabled states are brought up
// to date, since a disabled QAction also ignores its shortcut.
//
// Exceptions must not unwind through Qt's event machinery, and must not be
// swallowed either: dispatch() keeps the first one, ends every event loop, and
// the program's start-up rethrows it once the main loop has returned, where
// the shell reports it.
#pragma once

#include <exception>
#include <functional>

namespace tavrell::qt {

// Runs a model handler for one event, then the bookkeeping that follows
// every event. Does nothing once a handler has let an exception escape.
void dispatch(const std::function<void()>& handler);
// The same for a handler with an answer (a key used or not); false when the
// handler threw or the program is on its way out.
bool dispatchAnswer(const std::function<bool()>& handler);

// Keeps `error` (the first one only) and ends every running event loop.
void recordEscapedException(std::exception_ptr error);
bool hasEscapedException();
// Rethrows the kept exception, if any, and forgets it.
void rethrowEscapedException();

// Marks an event in progress, or a nested event loop (a message box, a
// modal window): windows closed meanwhile are released only when the
// outermost one is over, since the code that is still running may use them.
class EventScope {
public:
    EventScope();
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

}  // namespace tavrell::qt
