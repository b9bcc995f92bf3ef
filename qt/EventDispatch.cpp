// The one way an event from Qt enters the game; see EventDispatch.h.
#include "qt/EventDispatch.h"

#include "toolkit/Application.h"

#include <QCoreApplication>

#include <utility>

namespace tavrell::qt {

namespace {

// How many events and nested loops are running inside one another.
int depth = 0;
std::exception_ptr escaped;

void afterEvent() {
    if (!tk::Application::exists()) return;
    auto& app = tk::Application::current();
    if (depth == 0) app.collectGarbage();
    app.enableMenuItems();
}

}  // namespace

EventScope::EventScope() { ++depth; }
EventScope::~EventScope() { --depth; }

void recordEscapedException(std::exception_ptr error) {
    if (!escaped) escaped = std::move(error);
    // Ends the main loop and every nested one, so nothing else runs on a
    // model that is in an unknown state.
    QCoreApplication::exit(1);
}

bool hasEscapedException() { return static_cast<bool>(escaped); }

void rethrowEscapedException() {
    if (!escaped) return;
    auto error = std::exchange(escaped, nullptr);
    std::rethrow_exception(error);
}

bool dispatchAnswer(const std::function<bool()>& handler) {
    if (escaped) return false;
    bool answer = false;
    try {
        {
            const EventScope event;
            answer = handler();
        }
        afterEvent();
    } catch (...) {
        recordEscapedException(std::current_exception());
        return false;
    }
    return answer;
}

void dispatch(const std::function<void()>& handler) {
    dispatchAnswer([&] {
        handler();
        return false;
    });
}

}  // namespace tavrell::qt
