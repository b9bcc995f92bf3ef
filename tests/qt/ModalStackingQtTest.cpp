// The player-name dialog that New Game waits on stays in front of the game's
// other windows on screen, whether the high-score window opened before it
// (New Game in a running game that gained) or opens while it waits: it is
// the window on top, the active one, the one Qt's modality lets through; its
// field has the keyboard with the last name selected, also after a click on
// a window it keeps the player out of, and the keys typed go there.
#include "dialogs/Choosenewname.h"
#include "settings/Highscoreswin.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/qt/QtProgram.h"
#include "tests/qt/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace tavrell::test {
namespace {

// The game's windows in the order they were last shown or raised, front
// first: how a window system without a window manager stacks them, since
// the offscreen platform keeps no stacking of its own. Also the window shown
// last, the one a window manager gives the keyboard to.
class StackingRecorder final : public QObject {
public:
    StackingRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~StackingRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    StackingRecorder(const StackingRecorder&) = delete;
    StackingRecorder& operator=(const StackingRecorder&) = delete;

    const std::vector<const QWidget*>& frontFirst() const { return frontFirst_; }
    const QWidget* shownLast() const { return shownLast_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const auto* window = qobject_cast<const qt::WindowWidget*>(object);
        if (!window || !window->isWindow()) return false;
        const auto type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::ZOrderChange) {
            frontFirst_.erase(std::remove(frontFirst_.begin(), frontFirst_.end(), window), frontFirst_.end());
            if (type != QEvent::Hide) frontFirst_.insert(frontFirst_.begin(), window);
            if (type == QEvent::Show) shownLast_ = window;
        }
        return false;
    }

private:
    std::vector<const QWidget*> frontFirst_;
    const QWidget* shownLast_ = nullptr;
};

// Keys as a window system sends them: to the window with the keyboard, which
// drops them while another's modality blocks it.
void typeToTheFocusWindow(const QString& text) {
    for (const QChar letter : text) {
        if (QWindow* window = QGuiApplication::focusWindow()) QTest::keyClick(window, letter.toLatin1());
    }
    if (QWindow* window = QGuiApplication::focusWindow()) QTest::keyClick(window, Qt::Key_Return);
}

// What a click on a window behind the dialog does where no window manager
// stands between: the window system makes it the active window, then
// delivers the click, which the dialog's modality keeps from the window.
void clickBehind(const tk::Window& window) {
    QWidget& behind = screen(window);
    bool activated = false;
    const auto watch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](const QWindow* focus) {
        activated = activated || focus == behind.windowHandle();
    });
    behind.activateWindow();
    QTest::mouseClick(behind.windowHandle(), Qt::LeftButton, {}, QPoint(behind.width() / 2, behind.height() / 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activated; }, patience)) << "the window system did not activate it";
    QObject::disconnect(watch);
}

// The dialog's field has the keyboard, with its whole text selected.
void expectTheFieldHasTheKeys(const Choosenewname& dialog) {
    auto& field = widgetOf<QLineEdit>(*dialog.nametext);
    const auto keyboardIn = [] {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->window()->windowTitle() : QStringLiteral("no window");
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &field; }, 2000))
        << "the keyboard is in " << qPrintable(keyboardIn());
    EXPECT_FALSE(field.text().isEmpty());
    EXPECT_EQ(field.text(), field.selectedText());
}

// Once the name dialog and the high-score window are both on screen and
// every deferred step has run, checks which one is in front and where the
// keyboard is, also after a click on either window behind it, then answers
// the dialog with a name and Return typed through the window system.
void checkTheDialogStaysInFront(const StackingRecorder& stacking, const std::function<void()>& whileWaiting) {
    QTimer::singleShot(0, [&stacking, whileWaiting] {
        const auto dialog = [] { return App().findOpen<Choosenewname>(); };
        const auto scores = [] { return App().findOpen<Highscoreswin>(); };
        if (QTest::qWaitFor([&] { return dialog() && screen(*dialog()).isVisible(); }, patience)) {
            if (whileWaiting) whileWaiting();
            // A new window shows on a later turn of the event loop.
            const bool bothShown = QTest::qWaitFor([&] { return scores() && screen(*scores()).isVisible(); }, patience);
            EXPECT_TRUE(bothShown);
            QTest::qWait(100);
            QWidget& names = screen(*dialog());
            if (bothShown) {
                std::vector<const QWidget*> front = stacking.frontFirst();
                front.resize(2);
                EXPECT_EQ((std::vector<const QWidget*>{&names, &screen(*scores())}), front);
                EXPECT_EQ(&names, QApplication::activeModalWidget());
                EXPECT_EQ(&names, QApplication::activeWindow());
                // Opened with it, the high scores show first; opened while it
                // waits, they show later, but ask for no keyboard.
                if (!whileWaiting) {
                    EXPECT_EQ(&names, stacking.shownLast());
                }
                {
                    SCOPED_TRACE("as the dialog opens");
                    expectTheFieldHasTheKeys(*dialog());
                }
                // The dialog keeps the player out of both while it waits.
                const std::vector<const tk::Window*> behind{App().findOpen<Mainwin>(), scores()};
                for (const tk::Window* window : behind) {
                    SCOPED_TRACE("after a click on " + window->title());
                    clickBehind(*window);
                    expectTheFieldHasTheKeys(*dialog());
                }
            }
            typeToTheFocusWindow(QStringLiteral("Bo"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog(); }, 2000)) << "the name and Return went elsewhere";
        } else {
            ADD_FAILURE() << "the name dialog did not show";
        }
        // New Game must not wait for ever.
        if (Choosenewname* open = dialog()) open->Close();
    });
}

// Once New Game has its name, the high scores come forward and keep the
// player out of the table, as a sheet does.
void checkTheHighScoresComeForward(const Mainwin& table) {
    EXPECT_EQ("Bo", table.playername->text());
    const Highscoreswin* scores = App().findOpen<Highscoreswin>();
    ASSERT_NE(nullptr, scores);
    QWidget& highScores = screen(*scores);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &highScores; }, 2000));
    EXPECT_EQ(&highScores, QApplication::activeModalWidget());
    EXPECT_EQ(Qt::WindowModal, highScores.windowModality());
}

TEST(ModalStackingQtTest, NewGameInAGainingGameShowsTheNameDialogOverTheHighScores) {
    StackedQtPlatform platform;
    runProgram(platform, [](Mainwin& table) {
        table.walkedaway = false;
        table.moneystartedon = 1000;
        table.currentmoneyreached = 1500;
        const StackingRecorder stacking;
        checkTheDialogStaysInFront(stacking, nullptr);
        QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bNewGame), Qt::LeftButton);
        checkTheHighScoresComeForward(table);
    });
}

TEST(ModalStackingQtTest, HighScoresOpenedWhileTheNameDialogWaitsStayBehindIt) {
    StackedQtPlatform platform;
    runProgram(platform, [](Mainwin& table) {
        ASSERT_TRUE(table.walkedaway);
        const StackingRecorder stacking;
        checkTheDialogStaysInFront(stacking, [&table] { table.showhighscoreswin(); });
        QTest::mouseClick(&widgetOf<QAbstractButton>(*table.bNewGame), Qt::LeftButton);
        checkTheHighScoresComeForward(table);
    });
}

}  // namespace
}  // namespace tavrell::test
