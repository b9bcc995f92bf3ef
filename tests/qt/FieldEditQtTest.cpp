// A text field on screen has one set of edit commands: the desktop's edit
// keys, the field's context menu and the program's Edit menu all act on the
// model, so they share its one undo step and the platform's clipboard.
#include "qt/EventDispatch.h"
#include "qt/MenuBarPeer.h"
#include "qt/QtPlatform.h"
#include "qt/QtTimerDriver.h"
#include "shell/Menu.h"
#include "tests/qt/Widgets.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavrell::test {
namespace {

class FieldWindow final : public tk::Window {
public:
    FieldWindow() {
        setTitle("Field");
        setWidth(240);
        setHeight(60);
        field.setBounds(10, 20, 200, 23);
        field.onKeyDown = [this](const std::string& key) { return key == takenKey; };
    }

    tk::TextField& field = add<tk::TextField>("field");
    // The one key the field's KeyDown handler keeps for itself.
    std::string takenKey;
};

struct FieldEditQtTest : ::testing::Test {
    qt::QtPlatform platform;
    qt::QtTimerDriver timers;
    std::unique_ptr<tk::Application> application = std::make_unique<tk::Application>(platform, timers);
    FieldWindow* window = nullptr;
    QLineEdit* edit = nullptr;

    // The program's own menu bar over a window with one focused field that
    // reads "hello world".
    void SetUp() override {
        application->setMenuBar(std::make_shared<Menu>());
        window = static_cast<FieldWindow*>(&application->adopt(std::make_unique<FieldWindow>()));
        window->setMenuBar(application->menuBar());
        window->open();
        QWidget& widget = screen(*window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget.isVisible(); }, 2000));
        widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
        edit = &widgetOf<QLineEdit>(window->field);
        window->field.setFocus();
        ASSERT_TRUE(edit->hasFocus());
        startOver();
    }

    ~FieldEditQtTest() override {
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new text from the program: the cursor at its end, nothing to undo.
    void startOver() {
        window->field.setText("");   // the same text again would change nothing
        window->field.setText("hello world");
        QApplication::clipboard()->clear();
    }

    // Chooses an item of the Edit menu on screen, as the player would.
    void choose(const std::string& item) {
        qt::dispatch([] {});   // brings the items' enabled states up to date
        QAction* action = screen(*window).findChild<qt::MenuBarPeer*>()->action(item);
        ASSERT_NE(nullptr, action);
        action->trigger();
    }

    void press(const QKeySequence& keys) {
        QTest::keyClick(edit, keys[0].key(), keys[0].keyboardModifiers());
    }

    // The model and the field on screen show the same text and selection.
    void expectShown(const std::string& text, int selStart, int selLength) {
        EXPECT_EQ(text, window->field.text());
        EXPECT_EQ(selStart, window->field.selStart());
        EXPECT_EQ(selLength, window->field.selLength());
        EXPECT_EQ(text, edit->text().toStdString());
        const int shownStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        EXPECT_EQ(selStart, shownStart);
        EXPECT_EQ(selLength, edit->selectedText().size());
    }
};

// Every key the desktop binds to an edit command does what the Edit menu's
// command does, and the Edit menu's Undo takes back what the key did.
TEST_F(FieldEditQtTest, EveryEditKeyActsThroughTheModel) {
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Copy)) {
        SCOPED_TRACE(keys.toString().toStdString());
        startOver();
        edit->setSelection(0, 5);
        press(keys);
        EXPECT_EQ(QStringLiteral("hello"), QApplication::clipboard()->text());
        expectShown("hello world", 0, 5);
    }
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Cut)) {
        SCOPED_TRACE(keys.toString().toStdString());
        startOver();
        edit->setSelection(0, 6);
        press(keys);
        EXPECT_EQ(QStringLiteral("hello "), QApplication::clipboard()->text());
        expectShown("world", 0, 0);
        choose("EditUndo");
        expectShown("hello world", 0, 6);
    }
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Paste)) {
        SCOPED_TRACE(keys.toString().toStdString());
        startOver();
        // A paste into a one-line field takes the first line.
        QApplication::clipboard()->setText(QStringLiteral("big \nbad"));
        edit->setCursorPosition(6);
        press(keys);
        expectShown("hello big world", 10, 0);
        choose("EditUndo");
        expectShown("hello world", 6, 0);
    }
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::SelectAll)) {
        SCOPED_TRACE(keys.toString().toStdString());
        startOver();
        press(keys);
        expectShown("hello world", 0, 11);
    }
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Undo)) {
        SCOPED_TRACE(keys.toString().toStdString());
        startOver();
        QTest::keyClicks(edit, QStringLiteral("!!"));
        press(keys);
        expectShown("hello world", 11, 0);
        // The menu's Undo takes back the key's.
        choose("EditUndo");
        expectShown("hello world!!", 13, 0);
    }
}

// The key's Undo and the menu's are one step: the key takes back what the
// menu did and the other way round, and Redo adds nothing of its own.
TEST_F(FieldEditQtTest, KeysAndMenuShareOneUndo) {
    QApplication::clipboard()->setText(QStringLiteral("big "));
    edit->setCursorPosition(6);
    choose("EditPaste");
    expectShown("hello big world", 10, 0);
    press(QKeySequence(QKeySequence::Undo));
    expectShown("hello world", 6, 0);
    choose("EditUndo");
    expectShown("hello big world", 10, 0);
    press(QKeySequence(QKeySequence::Undo));
    expectShown("hello world", 6, 0);

    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo)) {
        SCOPED_TRACE(keys.toString().toStdString());
        press(keys);
        expectShown("hello world", 6, 0);
    }
}

// A key the field's KeyDown handler keeps never becomes an edit command.
TEST_F(FieldEditQtTest, KeyDownHearsAnEditKeyFirst) {
    const QKeySequence shiftDelete(Qt::SHIFT | Qt::Key_Delete);
    if (!QKeySequence::keyBindings(QKeySequence::Cut).contains(shiftDelete)) GTEST_SKIP() << "Shift+Delete cuts nothing here";
    window->takenKey = "\x7f";
    edit->setSelection(0, 6);
    press(shiftDelete);
    expectShown("hello world", 0, 6);
    EXPECT_EQ(QString(), QApplication::clipboard()->text());

    window->takenKey.clear();
    press(shiftDelete);
    expectShown("world", 0, 0);
}

// The field's context menu offers the Edit menu's commands, as that menu
// names them, enabled as the model says, and carries them out on the model.
TEST_F(FieldEditQtTest, ContextMenuOffersTheEditMenusCommands) {
    const auto openMenu = [this]() -> QMenu* {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    const auto item = [](QMenu& menu, const QString& text) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) return action;
        }
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    };

    edit->setSelection(0, 6);
    QMenu* menu = openMenu();
    ASSERT_NE(nullptr, menu);
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    for (const QAction* action : menu->actions()) {
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        if (!action->isSeparator()) enabled.push_back(action->isEnabled());
    }
    EXPECT_EQ((std::vector<std::string>{"Undo", "-", "Cut", "Copy", "Paste", "Clear", "-", "Select All"}), texts);
    // Nothing to undo and nothing to paste yet.
    EXPECT_EQ((std::vector<bool>{false, true, true, false, true, true}), enabled);
    if (QAction* cut = item(*menu, QStringLiteral("Cut"))) cut->trigger();
    menu->close();
    expectShown("world", 0, 0);
    EXPECT_EQ(QStringLiteral("hello "), QApplication::clipboard()->text());

    menu = openMenu();
    ASSERT_NE(nullptr, menu);
    QAction* undo = item(*menu, QStringLiteral("Undo"));
    ASSERT_NE(nullptr, undo);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(item(*menu, QStringLiteral("Paste"))->isEnabled());
    EXPECT_FALSE(item(*menu, QStringLiteral("Copy"))->isEnabled());
    undo->trigger();
    menu->close();
    expectShown("hello world", 0, 6);
    // The menu bar's Undo takes back the context menu's.
    choose("EditUndo");
    expectShown("world", 0, 0);
}

}  // namespace
}  // namespace tavrell::test
