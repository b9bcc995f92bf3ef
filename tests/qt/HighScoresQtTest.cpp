// The high-score list on the real Qt backend, as a player sees it: columns
// and headings centred, five rows whole in the list's height with no scroll
// bar, and the date key's column never on screen.
#include "qt/WindowPeer.h"
#include "settings/Highscoreswin.h"
#include "shell/Menu.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/qt/Widgets.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/VirtualClock.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tavrell::test {
namespace {

// The scripted platform (temporary folders, no network, no message boxes),
// but with real windows.
class ScriptedPlatformOnScreen final : public ScriptedPlatform {
public:
    std::unique_ptr<tk::WindowPeer> createWindowPeer(tk::Window& window) override {
        return std::make_unique<qt::WindowPeer>(window);
    }
};

struct HighScoresOnScreen : ::testing::Test {
    ScriptedPlatformOnScreen platform;
    VirtualClock clock;
    std::unique_ptr<app> application = std::make_unique<app>(platform, clock);
    Mainwin* table = nullptr;

    void SetUp() override {
        application->setMenuBar(Menu::shared());
        table = &mainwin();
    }
    ~HighScoresOnScreen() override {
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Five games, 20% to 100% up, listed and on screen.
    QTreeWidget& listFive() {
        for (std::size_t row = 0; row < 5; ++row) {
            table->playerreached[row] = "Player " + std::to_string(row);
            table->moneyreached[row] = 2000.0 - 200.0 * static_cast<double>(row);
            table->playerstarted[row] = "1000";
            table->playerdate[row] = "2026-12-0" + std::to_string(row + 1);
            table->pNumberOfRoundsWon[row] = "12";
            table->pNumberOfRoundsLost[row] = std::string("7");
        }
        table->showhighscoreswin();
        QWidget& window = screen(highscoreswin(*table));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
        return widgetOf<QTreeWidget>(*highscoreswin(*table).highlistbox);
    }
};

TEST_F(HighScoresOnScreen, ColumnsAndHeadingsAreCentred) {
    QTreeWidget& list = listFive();
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(Qt::AlignHCenter, list.headerItem()->textAlignment(column) & Qt::AlignHorizontal_Mask);
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            EXPECT_EQ(Qt::AlignHCenter, list.topLevelItem(row)->textAlignment(column) & Qt::AlignHorizontal_Mask);
        }
    }
}

TEST_F(HighScoresOnScreen, FiveRowsFitWholeWithNoScrollBar) {
    QTreeWidget& list = listFive();
    QCoreApplication::processEvents();   // the view lays itself out after it shows
    EXPECT_EQ(QRect(0, 26, 550, 100), list.geometry());
    ASSERT_EQ(5, list.topLevelItemCount());
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    const QRect lastRow = list.visualItemRect(list.topLevelItem(4));
    EXPECT_LE(lastRow.bottom(), list.viewport()->rect().bottom());
    // The text of a row and of the heading is not cut at the top or bottom.
    const int textHeight = QFontMetrics(list.font()).height();
    EXPECT_LE(textHeight, lastRow.height());
    EXPECT_LE(textHeight, list.header()->height());
}

// Dragging a column narrower leaves room at the right, which stays empty.
TEST_F(HighScoresOnScreen, TheDateKeyNeverShows) {
    QTreeWidget& list = listFive();
    EXPECT_TRUE(list.isColumnHidden(7));
    list.header()->resizeSection(0, 60);
    highscoreswin(*table).highlistbox->setListIndex(1);   // any change makes the list read its model again
    EXPECT_TRUE(list.isColumnHidden(7));
    EXPECT_EQ(60, list.columnWidth(0));
}

}  // namespace
}  // namespace tavrell::test
