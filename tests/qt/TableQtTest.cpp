// The whole program on the real Qt backend, started and shut down as main()
// does it: the table opens at its size under its menu bar and can be
// photographed, and a round played with real key presses, or with real
// clicks, on a stacked shoe, settles on screen.
#include "qt/MenuBarPeer.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/qt/QtProgram.h"
#include "tests/qt/Widgets.h"
#include "tests/support/Rounds.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrell::test {
namespace {

// The round settled and the bank counted to its end.
bool roundSettled(const Mainwin& table) {
    return dealingWaits(table) && table.bPlaceBet->enabled() && table.moneyspinningtimer->mode() == tk::Timer::Off &&
           table.coinstimer->mode() == tk::Timer::Off;
}

// The table as the player reads it off the screen after a round.
std::string onScreen(const Mainwin& table) {
    const auto text = [](const tk::StaticText* label) { return widgetOf<QLabel>(*label).text().toStdString(); };
    return "dealer:" + faces(table.computercanvas) + "\nplayer:" + faces(table.playercanvas) + "\n" +
           text(table.moneyamount) + "\n" + text(table.playername) + " " + text(table.playerwin) + ", " +
           text(table.computername) + " " + text(table.Compwin);
}

TEST(TableQtTest, TableOpensAtItsSizeUnderItsMenuBarAndIsPhotographed) {
    StackedQtPlatform platform;
    runProgram(platform, [](Mainwin& table) {
        qt::WindowWidget& widget = screen(table);
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget.content().size() == QSize(370, 302); }, patience));
        EXPECT_EQ(QSize(370, 302), widget.content().size());
        EXPECT_EQ(QStringLiteral("Tavrell"), widget.windowTitle());

        auto* menus = widget.findChild<qt::MenuBarPeer*>();
        ASSERT_NE(nullptr, menus);
        QStringList titles;
        for (const QAction* menu : menus->bar().actions()) titles << menu->text();
        EXPECT_EQ((QStringList{"File", "Edit", "Game", "Help"}), titles);
        EXPECT_GT(widget.content().y(), 0);
        EXPECT_EQ(widget.content().y() + 302, widget.height());

        const QString folder = QStringLiteral(TAVRELL_BINARY_DIR "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/table.png");
        QFile::remove(file);
        ASSERT_TRUE(widget.grab().save(file));
        EXPECT_EQ(widget.size(), QImage(file).size());
    });
}

// The same round, played once from the keyboard and once with the mouse:
// New Game, the player's name, a bet of 100 typed and placed, a hit to 19,
// then stand against the dealer's 17.
TEST(TableQtTest, RoundPlayedWithKeysOrClicksSettlesTheSame) {
    struct Way {
        const char* name;
        bool clicks;
    };
    const auto press = [](bool clicks, tk::BevelButton& button, QWidget& keyTarget, Qt::Key key) {
        if (clicks) QTest::mouseClick(&widgetOf<QAbstractButton>(button), Qt::LeftButton);
        else QTest::keyClick(&keyTarget, key);
    };
    for (const Way way : {Way{"keys", false}, Way{"clicks", true}}) {
        SCOPED_TRACE(way.name);
        StackedQtPlatform platform;
        runProgram(platform, [&](Mainwin& table) {
            qt::WindowWidget& window = screen(table);
            auto& bet = widgetOf<QLineEdit>(*table.betplaced);

            // With no game the bet field is off, so N reaches the window.
            answerNameDialog(QStringLiteral("Ann"), way.clicks);
            press(way.clicks, *table.bNewGame, window, Qt::Key_N);
            ASSERT_TRUE(table.bPlaceBet->enabled());
            EXPECT_EQ("Ann", table.playername->text());

            // The "0" comes up selected: the bet typed replaces it.
            QTest::keyClicks(&bet, QStringLiteral("100"));
            EXPECT_EQ("100", table.betplaced->text());
            platform.queueCards({hearts(10), spades(10), hearts(2), diamonds(7), clubs(7)});
            press(way.clicks, *table.bPlaceBet, bet, Qt::Key_B);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dealingWaits(table) && table.PlayerCard[2] != 0; }, patience));

            // The bet field is off during the round: the keys go to the window.
            press(way.clicks, *table.bHit, window, Qt::Key_H);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dealingWaits(table) && table.PlayerCard[3] != 0; }, patience));
            press(way.clicks, *table.bStay, window, Qt::Key_S);
            ASSERT_TRUE(QTest::qWaitFor([&] { return roundSettled(table); }, patience));

            EXPECT_EQ("dealer: Spades10 Clubs7\n"
                      "player: Hearts10 Hearts2 Diamonds7\n"
                      "Bank: $1100.00\n"
                      "Ann 1, " + table.computername->text() + " 0",
                      onScreen(table));
            EXPECT_EQ(0, platform.beeps);
            EXPECT_EQ("", table.checkInvariants());
        });
    }
}

}  // namespace
}  // namespace tavrell::test
