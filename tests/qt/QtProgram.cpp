// The whole program on the real Qt backend; see QtProgram.h.
#include "tests/qt/QtProgram.h"

#include "dialogs/Choosenewname.h"
#include "qt/EventDispatch.h"
#include "qt/QtTimerDriver.h"
#include "shell/Startup.h"
#include "shell/app.h"
#include "tests/qt/Widgets.h"
#include "tests/support/Cards.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavrell::test {

// Each card becomes the random value that draws it and joins the back of the queue, behind any
// values still waiting.
void StackedQtPlatform::queueCards(std::initializer_list<int> cards) {
    for (const int card : cards) randoms_.push_back(randomForCard(card));
}

// The text is recorded before anything is shown, so the empty-messages check in runProgram catches
// it even when Qt's box appears.
void StackedQtPlatform::showMessageBox(const std::string& text) {
    messages.push_back(text);
    if (showsQtDialogs) QtPlatform::showMessageBox(text);
}

// Without Qt's dialogs the picker answers as if cancelled: no colour.
std::optional<tk::Color> StackedQtPlatform::pickColor(const tk::Color& initial, const std::string& prompt) {
    if (showsQtDialogs) return QtPlatform::pickColor(initial, prompt);
    return std::nullopt;
}

// Queued values go out in queueCards order; once the queue is empty every draw falls back to
// QtPlatform's own random.
double StackedQtPlatform::random() {
    if (randoms_.empty()) return QtPlatform::random();
    const double next = randoms_.front();
    randoms_.pop_front();
    return next;
}

void runProgram(StackedQtPlatform& platform, const std::function<void(Mainwin&)>& play) {
    qt::QtTimerDriver timers;
    // The lambda stands in for the event loop, and what it returns is the status checked after
    // shutdown.
    const int status = _Main(platform, timers, [&] {
        Mainwin& table = mainwin();
        qt::WindowWidget& widget = screen(table);
        // play runs only once the table's widget is visible within patience; otherwise the test
        // fails and play is skipped.
        if (QTest::qWaitFor([&] { return widget.isVisible(); }, patience)) play(table);
        else ADD_FAILURE() << "the table never showed";
        // An exception that escaped a handler during play is thrown again here, after play
        // returns.
        qt::rethrowEscapedException();
        return 0;
    });
    // The windows' widgets were handed to Qt for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(0, status);
    EXPECT_EQ(std::vector<std::string>{}, platform.messages);
}

void answerNameDialog(const QString& name, bool byClick) {
    // A zero timer runs the answer from the event loop, so it fires inside the modal wait that the
    // caller's later New Game click starts.
    QTimer::singleShot(0, [name, byClick] {
        const auto open = [] { return App().findOpen<Choosenewname>(); };
        const auto shown = [&] { return open() && screen(*open()).isVisible(); };
        if (QTest::qWaitFor(shown, patience)) {
            Choosenewname& dialog = *open();
            auto& field = widgetOf<QLineEdit>(*dialog.nametext);
            QTest::keyClicks(&field, name);
            if (byClick) QTest::mouseClick(&widgetOf<QAbstractButton>(*dialog.PushButton2), Qt::LeftButton);
            else QTest::keyClick(&field, Qt::Key_Return);
            // Success means the dialog has gone; otherwise control falls through to the failure
            // below.
            if (QTest::qWaitFor([&] { return !open(); }, patience)) return;
        }
        ADD_FAILURE() << "the name dialog did not show and close";
        // New Game must not wait for ever.
        if (Choosenewname* dialog = open()) dialog->Close();
    });
}

}  // namespace tavrell::test
