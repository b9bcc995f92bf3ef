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
//
// A dialog of Qt's own (a message box, the colour picker) runs its loop
// inside the handler that waits for its answer. A request that comes from
// outside the game, such as the system's request to end it, must not pull
// the windows from under that handler: dispatchPastQtDialogs() dismisses
// the dialog and runs once the handler has had its answer and returned.
#pragma once

#include <exception>
#include <functional>

class QDialog;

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

// Marks a dialog of Qt's own while its loop runs inside a handler: a nested
// loop, and one that dispatchPastQtDialogs() may dismiss.
class QtDialogScope {
public:
    explicit QtDialogScope(QDialog& dialog);
    ~QtDialogScope();
    QtDialogScope(const QtDialogScope&) = delete;
    QtDialogScope& operator=(const QtDialogScope&) = delete;

private:
    const EventScope nested_;
};

// Runs `handler` through dispatch() at once when no dialog of Qt's own is
// up. Otherwise each one is dismissed, as its Cancel would (a message box's
// one button means no more than that), and `handler` runs from the event
// loop once the handlers that showed them have returned; a dialog shown
// meanwhile is dismissed in turn.
void dispatchPastQtDialogs(std::function<void()> handler);

}  // namespace tavrell::qt
