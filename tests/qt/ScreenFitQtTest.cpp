// Every window of the program on screen, each holding the longest texts it
// is given: every caption fits the box it was laid out in, measured in the
// font the program really draws with. Texts from the player or the machine
// may be longer than any box; those end in "…" and keep their beginning.
//
// The walk knows no window and no control by name: it reads every control
// shown on a window from its widget, so a window or caption added later is
// checked too.
#include "dialogs/Choosenewname.h"
#include "dialogs/Helpwin.h"
#include "dialogs/Info.h"
#include "dialogs/Newshoewindow.h"
#include "dialogs/Prefswin.h"
#include "dialogs/Startwin.h"
#include "dialogs/Versionwindow.h"
#include "dialogs/WInsuranceWindow.h"
#include "qt/ButtonPeers.h"
#include "settings/Highscoreswin.h"
#include "shell/app.h"
#include "table/Mainwin.h"
#include "tests/qt/QtProgram.h"
#include "tests/qt/Widgets.h"
#include "toolkit/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrell::test {
namespace {

// A caption as drawn: "&&" is one ampersand.
QString shownCaption(QString caption) { return caption.replace(QStringLiteral("&&"), QStringLiteral("&")); }

std::string describe(const tk::Control& control) {
    return control.window().title() + (control.window().title().empty() ? "" : " ") + "'" + control.name() + "'";
}

class FitWalk {
public:
    explicit FitWalk(const tk::Window& window) : window_(window), content_(screen(window).content().rect()) {}

    // What does not fit, one line per caption.
    std::vector<std::string> misfits() {
        for (const auto& control : window_.controls()) check(*control);
        return misfits_;
    }

private:
    static QWidget* widgetOf(const tk::Control& control) {
        auto* peer = dynamic_cast<qt::ControlPeerBase*>(control.peer());
        return peer ? &peer->widget() : nullptr;
    }

    static bool shown(const tk::Control& control) {
        const QWidget* widget = widgetOf(control);
        return widget && control.shownOnScreen() && widget->isVisible();
    }

    // The part of the control's rectangle that can be seen: inside the
    // window and inside whatever it lies on.
    QRect visibleBox(const tk::Control& control) const {
        QRect box = widgetOf(control)->geometry() & content_;
        for (const tk::Control* on = control.parent(); on; on = on->parent()) {
            if (const QWidget* below = widgetOf(*on)) box &= below->geometry();
        }
        return box;
    }

    // Where a label's text is drawn, in window coordinates; empty for no text.
    static QRect drawnText(const tk::StaticText& text, const QLabel& label) {
        if (label.text().isEmpty()) return {};
        const QFontMetrics metrics(label.font());
        const QRect geometry = label.geometry();
        if (text.multiline()) {
            const QRect lines = metrics.boundingRect(QRect(0, 0, geometry.width(), 100000),
                                                     Qt::TextWordWrap | (label.alignment() & Qt::AlignHorizontal_Mask),
                                                     label.text());
            return lines.translated(geometry.topLeft());
        }
        const QSize size(metrics.horizontalAdvance(label.text()), metrics.height());
        return QStyle::alignedRect(Qt::LeftToRight, label.alignment(), size, geometry);
    }

    // What a control covers on screen: a label its text, anything else its box.
    static QRect covered(const tk::Control& control) {
        QWidget* widget = widgetOf(control);
        if (const auto* text = dynamic_cast<const tk::StaticText*>(&control)) {
            return drawnText(*text, static_cast<const QLabel&>(*widget));
        }
        return widget->geometry();
    }

    static bool liesOn(const tk::Control& control, const tk::Control& other) {
        for (const tk::Control* on = control.parent(); on; on = on->parent()) {
            if (on == &other) return true;
        }
        return false;
    }

    void misfit(const tk::Control& control, const QString& text, const std::string& why) {
        misfits_.push_back(describe(control) + " \"" + text.toStdString() + "\": " + why);
    }

    static std::string pixels(int needed, int has) {
        return "needs " + std::to_string(needed) + " px, has " + std::to_string(has);
    }

    void checkWidth(const tk::Control& control, const QString& text, int needed, int has) {
        if (needed > has) misfit(control, text, "too wide, " + pixels(needed, has));
    }

    void checkHeight(const tk::Control& control, const QString& text, int needed, int has) {
        if (needed > has) misfit(control, text, "too high, " + pixels(needed, has));
    }

    void check(const tk::Control& control) {
        if (!shown(control) || visibleBox(control).isEmpty()) return;
        QWidget& widget = *widgetOf(control);
        switch (control.kind()) {
        case tk::ControlKind::StaticText:
            checkLabel(static_cast<const tk::StaticText&>(control), static_cast<const QLabel&>(widget));
            break;
        case tk::ControlKind::CheckBox: checkButton(control, widget, QStyle::SE_CheckBoxContents); break;
        case tk::ControlKind::PushButton: checkButton(control, widget, QStyle::SE_PushButtonContents); break;
        case tk::ControlKind::BevelButton: checkBevel(control, static_cast<const qt::BevelButtonWidget&>(widget)); break;
        case tk::ControlKind::TabPanel: checkTabs(control, static_cast<const QTabWidget&>(widget)); break;
        default: break;
        }
    }

    void checkLabel(const tk::StaticText& text, const QLabel& label) {
        const QString shownText = label.text();
        if (shownText.isEmpty()) return;
        const QRect box = visibleBox(text);
        const QRect drawn = drawnText(text, label);
        if (!text.multiline() && shownText.contains(QLatin1Char('\n'))) misfit(text, shownText, "one line expected");
        checkWidth(text, shownText, drawn.width(), box.width());
        checkHeight(text, shownText, drawn.height(), box.height());
        if (drawn.left() < box.left() || drawn.right() > box.right()) misfit(text, shownText, "drawn beyond its box");
        // Nothing else shown on the window may lie on the text, nor the text on it.
        for (const auto& other : window_.controls()) {
            if (other.get() == &text || !shown(*other) || liesOn(text, *other) || liesOn(*other, text)) continue;
            const QRect theirs = covered(*other) & content_;
            if (theirs.intersects(drawn)) misfit(text, shownText, "touches '" + other->name() + "'");
        }
    }

    // A check box's or push button's caption within the part of it that the
    // style leaves for text.
    void checkButton(const tk::Control& control, QWidget& widget, QStyle::SubElement contents) {
        const auto& button = static_cast<const QAbstractButton&>(widget);
        const QString caption = shownCaption(button.text());
        if (caption.isEmpty()) return;
        QStyleOptionButton option;
        option.initFrom(&widget);
        option.text = button.text();
        option.rect = widget.rect();
        if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) option.iconSize = check->iconSize();
        QRect room = widget.style()->subElementRect(contents, &option, &widget).translated(widget.pos());
        room &= visibleBox(control);
        const QFontMetrics metrics(widget.font());
        checkWidth(control, caption, metrics.horizontalAdvance(caption), room.width());
        checkHeight(control, caption, metrics.height(), visibleBox(control).height());
    }

    void checkBevel(const tk::Control& control, const qt::BevelButtonWidget& button) {
        const QString caption = shownCaption(button.text());
        if (caption.isEmpty()) return;
        const QFontMetrics metrics(button.font());
        checkWidth(control, caption, metrics.horizontalAdvance(caption), visibleBox(control).width());
        checkHeight(control, caption, metrics.height(), visibleBox(control).height());
    }

    void checkTabs(const tk::Control& control, const QTabWidget& tabs) {
        const QTabBar& bar = *tabs.tabBar();
        for (int tab = 0; tab < bar.count(); ++tab) {
            const QString caption = shownCaption(bar.tabText(tab));
            const QRect place = bar.tabRect(tab);
            if (place.right() >= tabs.width()) misfit(control, caption, "tab beyond the panel");
            checkWidth(control, caption, QFontMetrics(bar.font()).horizontalAdvance(caption), place.width());
        }
    }

    const tk::Window& window_;
    const QRect content_;
    std::vector<std::string> misfits_;
};

// Waits until `window` is on screen with its peers up to date, photographs
// it for a person to look at, and walks it.
std::vector<std::string> misfitsOn(const tk::Window& window, const std::string& shot) {
    qt::WindowWidget& widget = screen(window);
    if (!QTest::qWaitFor([&] { return widget.isVisible(); }, patience)) return {window.title() + " never showed"};
    QCoreApplication::processEvents();
    const QString folder = QStringLiteral(TAVRELL_BINARY_DIR "/screenshots");
    if (QDir().mkpath(folder)) widget.grab().save(folder + "/" + QString::fromStdString(shot) + ".png");
    return FitWalk(window).misfits();
}

// Walks a window its accessor just opened, then closes it again.
void expectFits(tk::Window& window, const std::string& shot) {
    EXPECT_EQ(std::vector<std::string>{}, misfitsOn(window, shot)) << shot;
    window.Close();
}

const std::string longName(20, 'W');
const std::string longDealer = std::string(23, 'M') + "\n";
// The widest bet the bet field holds.
const std::string largestBet = "9999999999.99";

TEST(ScreenFitQtTest, InterfaceFontIsTheOneTheWindowsWereLaidOutFor) {
    const QFontInfo used(QApplication::font());
    EXPECT_EQ(QStringLiteral("Liberation Sans"), used.family());
    EXPECT_EQ(13, used.pixelSize());
}

TEST(ScreenFitQtTest, EveryCaptionOfEveryWindowFitsItsBox) {
    StackedQtPlatform platform;
    runProgram(platform, [](Mainwin& table) {
        // Names and amounts as long as they come; they elide.
        for (tk::StaticText* name : {table.playername, table.playerwintext}) name->setText(longName);
        for (tk::StaticText* name : {table.computername, table.computerwintext}) name->setText(longDealer);
        table.moneyamount->setText("Bank: $" + largestBet);
        table.tInsuranceAmount->setText("Insurance: $" + largestBet);
        table.playertotaltext->setText("20 & 20");
        table.comptotaltext->setText("Game Over");
        EXPECT_EQ(std::vector<std::string>{}, misfitsOn(table, "table"));

        table.setHeight(372);
        table.splitarrow->setVisible(true);
        EXPECT_EQ(std::vector<std::string>{}, misfitsOn(table, "table-split"));
        table.splitarrow->setVisible(false);
        table.setHeight(302);

        Prefswin& preferences = prefswin();
        for (int tab = 0; tab < static_cast<int>(preferences.TabPanel1->captions().size()); ++tab) {
            preferences.TabPanel1->setValue(tab);
            const std::string shot = "preferences-" + std::to_string(tab + 1);
            EXPECT_EQ(std::vector<std::string>{}, misfitsOn(preferences, shot)) << shot;
        }
        preferences.Close();

        table.betplaced->setText(largestBet);
        expectFits(wInsuranceWindow(table), "insurance");
        expectFits(choosenewname(table), "player-name");
        for (const int decks : {1, 2, 4, 6, 8}) {
            table.numberofdecks = decks;
            expectFits(newshoewindow(table), "new-shoe-" + std::to_string(decks));
        }
        expectFits(info(), "about");
        expectFits(helpwin(), "help");
        expectFits(startwin(table), "welcome");
        table.showhighscoreswin();  // with its headings, as the player sees it
        Highscoreswin& scores = highscoreswin(table);
        scores.tMoneyreached->setText("Highest Sum Reached In This Game: $" + largestBet);
        EXPECT_EQ(std::vector<std::string>{}, misfitsOn(scores, "high-scores"));
        scores.Close();
        expectFits(versionwindow(), "update-available");
    });
}

// A name keeps its beginning, also in a right-aligned label; the host
// name's line end is not drawn; the insurance limit shows whole for the
// largest bet the field holds.
TEST(ScreenFitQtTest, LongNamesEndInAnEllipsisWithTheWholeNameAsHelpTagAndTheLimitShowsWhole) {
    StackedQtPlatform platform;
    runProgram(platform, [](Mainwin& table) {
        const auto shown = [](const tk::StaticText* text) { return widgetOf<QLabel>(*text).text(); };
        const auto tag = [](const tk::StaticText* text) { return widgetOf<QLabel>(*text).toolTip(); };
        const QString ellipsis(QChar(0x2026));

        table.playername->setText(longName);
        EXPECT_TRUE(shown(table.playername).startsWith("WWWWWW")) << shown(table.playername).toStdString();
        EXPECT_TRUE(shown(table.playername).endsWith(ellipsis));
        EXPECT_EQ(QString::fromStdString(longName), tag(table.playername));
        EXPECT_LE(QFontMetrics(widgetOf<QLabel>(*table.playername).font()).horizontalAdvance(shown(table.playername)),
                  table.playername->room());

        table.computerwintext->setText(longDealer);
        EXPECT_TRUE(shown(table.computerwintext).startsWith("MMMMMM"));
        EXPECT_TRUE(shown(table.computerwintext).endsWith(ellipsis));
        EXPECT_EQ(QString(23, QLatin1Char('M')), tag(table.computerwintext));

        table.computerwintext->setText("cardroom\n");
        EXPECT_EQ(QStringLiteral("cardroom"), shown(table.computerwintext));
        EXPECT_EQ(QString(), tag(table.computerwintext));

        table.betplaced->setText(largestBet);
        WInsuranceWindow& insurance = wInsuranceWindow(table);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen(insurance).isVisible(); }, patience));
        const QLabel& limit = widgetOf<QLabel>(*insurance.tInsuranceText);
        EXPECT_EQ(QStringLiteral("Insurance (Up to $4999999999.995):"), limit.text());
        EXPECT_LE(QFontMetrics(limit.font()).horizontalAdvance(limit.text()), insurance.tInsuranceText->width());
        insurance.Close();
    });
}

}  // namespace
}  // namespace tavrell::test
