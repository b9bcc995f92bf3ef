// The whole program on the real Qt backend, started and shut down as main()
// does it: the table opens at its size under its menu bar and can be
// photographed, and a round played with real key presses, or with real
// clicks, on a stacked shoe, settles on screen.
#include "dialogs/Choosenewname.h"
#include "qt/EventDispatch.h"
#include "qt/MenuBarPeer.h"
#include "qt/QtPlatform.h"
#include "qt/QtTimerDriver.h"
#include "shell/Startup.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/qt/Widgets.h"
#include "toolkit/Platform.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrell::test {
namespace {

// The Qt platform with what a test must decide for itself: the shoe is
// stacked, the settings live in a temporary folder, and message boxes,
// beeps, links and the colour picker are recorded, never shown, so nothing
// waits for a player who is not there. The end of the program is recorded
// too: posted to Qt, it would end the event loop of a later test.
class StackedQtPlatform final : public tk::Platform {
public:
    std::vector<std::string> messages;
    int beeps = 0;
    std::vector<std::string> urls;
    int quits = 0;

    // The next draws give these cards (1 to 52); after them the draw is random.
    void queueCards(std::initializer_list<int> cards) {
        for (const int card : cards) randoms_.push_back((card - 1 + 0.5) / 52.0);
    }

    void beep() override { ++beeps; }
    void messageBox(const std::string& text) override { messages.push_back(text); }
    std::shared_ptr<tk::Picture> openPicture(const std::filesystem::path& file) override {
        return real_.openPicture(file);
    }
    std::shared_ptr<tk::Sound> openSound(const std::filesystem::path& file) override { return real_.openSound(file); }
    void playSound(const tk::Sound& sound) override { real_.playSound(sound); }
    void openUrl(const std::string& url) override { urls.push_back(url); }
    std::unique_ptr<tk::HttpRequest> httpGet(const std::string& url,
                                             std::function<void(const tk::HttpReply&)> onReply) override {
        return real_.httpGet(url, std::move(onReply));
    }
    std::string userName() override { return real_.userName(); }
    std::string hostName() override { return real_.hostName(); }
    tk::Date today() override { return real_.today(); }
    double random() override {
        if (randoms_.empty()) return real_.random();
        const double next = randoms_.front();
        randoms_.pop_front();
        return next;
    }
    std::string shortVersion() override { return real_.shortVersion(); }
    std::filesystem::path resourceFolder() override { return real_.resourceFolder(); }
    std::filesystem::path preferencesFolder() override { return preferences_.path().toStdString(); }
    std::optional<tk::Color> pickColor(const tk::Color&, const std::string&) override { return std::nullopt; }
    void runModal(tk::Window& dialog, tk::Window& parent) override { real_.runModal(dialog, parent); }
    std::unique_ptr<tk::WindowPeer> createWindowPeer(tk::Window& window) override {
        return real_.createWindowPeer(window);
    }
    void quit() override { ++quits; }

private:
    qt::QtPlatform real_;
    QTemporaryDir preferences_;
    std::deque<double> randoms_;
};

// Card numbers by suit and rank (1 the ace, 11 to 13 the court cards).
constexpr int hearts(int rank) { return rank; }
constexpr int diamonds(int rank) { return 13 + rank; }
constexpr int spades(int rank) { return 26 + rank; }
constexpr int clubs(int rank) { return 39 + rank; }

// A wall-clock limit far beyond what any step here takes.
constexpr int patience = 30000;

// Starts the program on `platform` as main() does, with `play` in place of
// the event loop once the table is on screen, then shuts it down; whatever
// escapes a handler ends up in a message box, as it would for the player.
void runProgram(StackedQtPlatform& platform, const std::function<void(Mainwin&)>& play) {
    qt::QtTimerDriver timers;
    const int status = _Main(platform, timers, [&] {
        Mainwin& table = mainwin();
        qt::WindowWidget& widget = screen(table);
        if (QTest::qWaitFor([&] { return widget.isVisible(); }, patience)) play(table);
        else ADD_FAILURE() << "the table never showed";
        qt::rethrowEscapedException();
        return 0;
    });
    // The windows' widgets were handed to Qt for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(0, status);
    EXPECT_EQ(std::vector<std::string>{}, platform.messages);
}

// Answers the player-name dialog once it shows: types `name` into its
// field, then presses Return there or clicks its button. This runs inside
// the modal loop that New Game waits in.
void answerNameDialog(const QString& name, bool byClick) {
    QTimer::singleShot(0, [name, byClick] {
        const auto open = [] { return App().findOpen<Choosenewname>(); };
        const auto shown = [&] { return open() && screen(*open()).isVisible(); };
        if (QTest::qWaitFor(shown, patience)) {
            Choosenewname& dialog = *open();
            auto& field = widgetOf<QLineEdit>(*dialog.nametext);
            QTest::keyClicks(&field, name);
            if (byClick) QTest::mouseClick(&widgetOf<QAbstractButton>(*dialog.PushButton2), Qt::LeftButton);
            else QTest::keyClick(&field, Qt::Key_Return);
            if (QTest::qWaitFor([&] { return !open(); }, patience)) return;
        }
        ADD_FAILURE() << "the name dialog did not show and close";
        // New Game must not wait for ever.
        if (Choosenewname* dialog = open()) dialog->Close();
    });
}

// The dealing chain waits, for the player or for the next bet, and no card moves.
bool dealingWaits(const Mainwin& table) {
    return table.CardDealingTimer->mode() == tk::Timer::Off && table.CardSlidingTimer->mode() == tk::Timer::Off &&
           table.stretchtimer->mode() == tk::Timer::Off;
}

// The round settled and the bank counted to its end.
bool roundSettled(const Mainwin& table) {
    return dealingWaits(table) && table.bPlaceBet->enabled() && table.moneyspinningtimer->mode() == tk::Timer::Off &&
           table.coinstimer->mode() == tk::Timer::Off;
}

// The card faces on a row of the table, by their pictures' names.
std::string faces(const std::array<tk::Canvas*, 13>& row) {
    std::string text;
    for (std::size_t slot = 1; slot <= 12; ++slot) {
        if (const auto& picture = row[slot]->backdrop()) text.append(" ").append(picture->file().stem().string());
    }
    return text;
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
