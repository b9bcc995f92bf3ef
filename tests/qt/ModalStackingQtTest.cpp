// The player-name dialog that New Game waits on stays in front of the game's
// other windows on screen, whether the high-score window opened before it
// (New Game in a running game that gained) or opens while it waits: it is
// the window on top, the active one, the one Qt's modality lets through, and
// Return typed to it presses its button.
#include "dialogs/Choosenewname.h"
#include "settings/Highscoreswin.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/qt/QtProgram.h"
#include "tests/qt/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace tavrell::test {
namespace {

// The game's windows in the order they were last shown or raised, front
// first: how a window system without a window manager stacks them, since
// the offscreen platform keeps no stacking of its own.
class StackingRecorder final : public QObject {
public:
    StackingRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~StackingRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    StackingRecorder(const StackingRecorder&) = delete;
    StackingRecorder& operator=(const StackingRecorder&) = delete;

    const std::vector<const QWidget*>& frontFirst() const { return frontFirst_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const auto* window = qobject_cast<const qt::WindowWidget*>(object);
        if (!window || !window->isWindow()) return false;
        const auto type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::ZOrderChange) {
            frontFirst_.erase(std::remove(frontFirst_.begin(), frontFirst_.end(), window), frontFirst_.end());
            if (type != QEvent::Hide) frontFirst_.insert(frontFirst_.begin(), window);
        }
        return false;
    }

private:
    std::vector<const QWidget*> frontFirst_;
};

// Once the name dialog and the high-score window are both on screen and
// every deferred step has run, checks which one is in front, then answers
// the dialog with Return typed through the window system, which a window
// blocked by another's modality never receives.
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
            }
            QTest::keyClicks(&widgetOf<QLineEdit>(*dialog()->nametext), QStringLiteral("Bo"));
            QTest::keyClick(names.windowHandle(), Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog(); }, 2000)) << "Return did not reach the name dialog";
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
