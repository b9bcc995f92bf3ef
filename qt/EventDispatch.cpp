// The one way an event from Qt enters the game; see EventDispatch.h.
#include "qt/EventDispatch.h"

#include "toolkit/Application.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include <utility>
#include <vector>

namespace tavrell::qt {

namespace {

// How many events and nested loops are running inside one another.
int depth = 0;
std::exception_ptr escaped;
// Qt's own dialogs whose loops run inside handlers, innermost last, and
// what waits for them to be answered.
std::vector<QPointer<QDialog>> qtDialogs;
std::vector<std::function<void()>> pastQtDialogs;

void afterEvent() {
    if (!tk::Application::exists()) return;
    auto& app = tk::Application::current();
    if (depth == 0) app.collectGarbage();
    app.enableMenuItems();
}

void dismissQtDialogs() {
    for (const QPointer<QDialog>& dialog : qtDialogs) {
        if (dialog) dialog->reject();
    }
}

void runPastQtDialogs() {
    // The last of them to go posts this again.
    if (!qtDialogs.empty()) {
        dismissQtDialogs();
        return;
    }
    for (const auto& handler : std::exchange(pastQtDialogs, {})) dispatch(handler);
}

}  // namespace

EventScope::EventScope() { ++depth; }
EventScope::~EventScope() { --depth; }

QtDialogScope::QtDialogScope(QDialog& dialog) { qtDialogs.emplace_back(&dialog); }

// Posted, not run here: the handler that showed the dialog has yet to have
// its answer.
QtDialogScope::~QtDialogScope() {
    qtDialogs.pop_back();
    if (pastQtDialogs.empty()) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), runPastQtDialogs, Qt::QueuedConnection);
}

void dispatchPastQtDialogs(std::function<void()> handler) {
    if (qtDialogs.empty()) {
        dispatch(handler);
        return;
    }
    pastQtDialogs.push_back(std::move(handler));
    dismissQtDialogs();
}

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
