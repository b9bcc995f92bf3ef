// Peers of the text controls; see TextPeers.h.
#include "qt/TextPeers.h"

#include "qt/EventDispatch.h"
#include "qt/KeyTranslation.h"
#include "qt/Style.h"
#include "qt/WindowPeer.h"
#include "toolkit/Application.h"
#include "toolkit/Keys.h"
#include "toolkit/Window.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>

namespace tavrell::qt {

namespace {

// Code points before `units` UTF-16 units of `text`, and back: the model
// counts characters, QString counts units.
int codePointsBefore(const QString& text, int units) {
    return static_cast<int>(QStringView(text).left(units).toUcs4().size());
}

int unitsBefore(const QString& text, int codePoints) {
    int units = 0;
    for (int seen = 0; seen < codePoints && units < text.size(); ++seen) {
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    }
    return units;
}

// The field's selection in characters: where it starts (the cursor, when
// nothing is selected) and how long it is.
std::pair<int, int> selectionInCharacters(const QLineEdit& edit) {
    const QString text = edit.text();
    const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    const int first = codePointsBefore(text, start);
    return {first, codePointsBefore(text, start + static_cast<int>(edit.selectedText().size())) - first};
}

// The field decides what it admits: its mask and its limit.
class FieldValidator final : public QValidator {
public:
    explicit FieldValidator(TextFieldPeer& peer) : QValidator(&peer), peer_(peer) {}

    State validate(QString& input, int&) const override {
        const auto* field = static_cast<const tk::TextField*>(peer_.control());
        if (!field || field->accepts(input.toStdString())) return Acceptable;
        return Invalid;
    }

private:
    TextFieldPeer& peer_;
};

// A one-line label's text on one line: a line end it carries (a host name
// comes with one) is not drawn.
QString oneLine(const std::string& text) {
    QString line = displayText(text);
    while (line.endsWith(QLatin1Char('\n'))) line.chop(1);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// Makes `font` smaller, a pixel at a time, until `text` fits `room`, but no
// smaller than can still be read.
void shrinkToFit(QFont& font, const QString& text, int room) {
    constexpr int smallestPixels = 8;
    while (font.pixelSize() > smallestPixels && QFontMetrics(font).horizontalAdvance(text) > room) {
        font.setPixelSize(font.pixelSize() - 1);
    }
}

}  // namespace

// ----- StaticTextPeer -----

StaticTextPeer::StaticTextPeer(tk::StaticText& text, QWidget& content) : ControlPeerBase(text, *new QLabel(&content)) {
    // Names and other outside text reach labels; never as markup.
    label().setTextFormat(Qt::PlainText);
    label().installEventFilter(this);
}

QLabel& StaticTextPeer::label() const { return static_cast<QLabel&>(widget()); }

void StaticTextPeer::updateKind() {
    const auto& text = model<tk::StaticText>();
    const tk::TextStyle& style = text.style();
    const QString whole = text.multiline() ? displayText(text.text()) : oneLine(text.text());
    QFont font = styleFont(style);
    QString shown = whole;
    if (!text.multiline() && text.overflow() != tk::StaticText::Overflow::Clip) {
        const int room = text.room();
        if (text.overflow() == tk::StaticText::Overflow::Shrink) shrinkToFit(font, whole, room);
        shown = QFontMetrics(font).elidedText(whole, Qt::ElideRight, room);
    }
    if (label().text() != shown) label().setText(shown);
    if (shown != whole && text.helpTag().empty()) label().setToolTip(whole);
    label().setFont(font);
    QPalette palette = label().palette();
    palette.setColor(QPalette::WindowText, toQColor(style.color));
    label().setPalette(palette);
    label().setWordWrap(text.multiline());
    label().setAlignment(horizontalAlignment(style.alignment) | (text.multiline() ? Qt::AlignTop : Qt::AlignVCenter));
}

bool StaticTextPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &widget() || !control()) return false;
    auto& text = model<tk::StaticText>();
    return mouseEvent(*event, {&text.onMouseDown, &text.onMouseEnter, &text.onMouseExit});
}

// ----- TextFieldPeer -----

TextFieldPeer::TextFieldPeer(tk::TextField& field, QWidget& content) : ControlPeerBase(field, *new QLineEdit(&content)) {
    edit().setFocusPolicy(Qt::StrongFocus);
    edit().setValidator(new FieldValidator(*this));
    edit().installEventFilter(this);
    connect(&edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!control()) return;
        auto& field = model<tk::TextField>();
        const auto [start, length] = selectionInCharacters(edit());
        userAction([&field, typed = text.toStdString(), start, length] { field.userEdited(typed, start, length); });
    });
    connect(&edit(), &QLineEdit::cursorPositionChanged, this, &TextFieldPeer::userSelected);
    connect(&edit(), &QLineEdit::selectionChanged, this, &TextFieldPeer::userSelected);
}

QLineEdit& TextFieldPeer::edit() const { return static_cast<QLineEdit&>(widget()); }

void TextFieldPeer::updateKind() {
    const auto& field = model<tk::TextField>();
    const QScopedValueRollback<bool> applying(applying_, true);
    const QString text = toQString(field.text());
    if (edit().text() != text) edit().setText(text);
    // QLineEdit sets its text again on every setMaxLength, losing the
    // selection; tell it only of a new limit.
    const int maxLength = field.limitText() > 0 ? field.limitText() : 32767;
    if (edit().maxLength() != maxLength) edit().setMaxLength(maxLength);
    edit().setReadOnly(field.readOnly());
    edit().setFrame(field.border());
    edit().setFont(styleFont(field.style()));
    edit().setAlignment(horizontalAlignment(field.style().alignment) | Qt::AlignVCenter);
    QPalette palette = edit().palette();
    // The colours of an enabled field; a disabled one keeps the style's look.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, toQColor(field.style().color));
        palette.setColor(group, QPalette::Base, toQColor(field.backColor()));
    }
    edit().setPalette(palette);
    applySelection();
}

// The model's selection, in characters, shown in the field.
void TextFieldPeer::applySelection() {
    const auto& field = model<tk::TextField>();
    if (selectionInCharacters(edit()) == std::pair{field.selStart(), field.selLength()}) return;
    const QString text = edit().text();
    const int start = unitsBefore(text, field.selStart());
    const int end = unitsBefore(text, field.selStart() + field.selLength());
    if (end > start) edit().setSelection(start, end - start);
    else edit().setCursorPosition(start);
}

// The user moved the cursor or selected: the model keeps the selection. A
// move that comes with typing is reported with the text (textEdited).
void TextFieldPeer::userSelected() {
    if (applying_ || !control()) return;
    auto& field = model<tk::TextField>();
    if (field.text() != edit().text().toStdString()) return;
    const auto [start, length] = selectionInCharacters(edit());
    field.select(start, length);
}

bool TextFieldPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &widget() || !control()) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The edit keys are the field's, before any menu shortcut on them.
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!editCommand(key) && !isRedoKey(key)) return false;
        event->accept();
        return true;
    }
    case QEvent::KeyPress: return keyPressed(static_cast<const QKeyEvent&>(*event));
    case QEvent::ContextMenu: showEditMenu(static_cast<const QContextMenuEvent&>(*event).globalPos()); return true;
    case QEvent::FocusIn: focusChanged(true, static_cast<QFocusEvent*>(event)->reason()); return false;
    case QEvent::FocusOut: focusChanged(false, static_cast<QFocusEvent*>(event)->reason()); return false;
    default: return false;
    }
}

bool TextFieldPeer::keyPressed(const QKeyEvent& event) {
    const std::string key = toolkitKey(event);
    if (!key.empty()) {
        tk::Window& window = model<tk::TextField>().window();
        const bool used = dispatchAnswer([&window, &key] { return window.typeKey(key); });
        // Return and Escape belong to the window's buttons, never to the field.
        if (used || tk::isReturnKey(key) || tk::isEscapeKey(key)) return true;
    }
    if (const auto command = editCommand(event)) {
        carryOut(*command);
        return true;
    }
    // A second Undo takes the first one back, as in the Edit menu, which
    // has no Redo: the key does nothing rather than reach the line edit's own.
    return isRedoKey(event);
}

// The model carries the command out, then the field is told the result.
void TextFieldPeer::carryOut(tk::MenuItem::Role command) {
    userAction([this, command] {
        model<tk::TextField>().edit(command, tk::Application::current().platform());
    });
}

// The Edit menu's commands, named as the application's menu bar names them
// and in its order, each enabled when the field can carry it out now. A
// program without a menu bar has no names for them, and the field no menu.
void TextFieldPeer::showEditMenu(const QPoint& where) {
    const auto& bar = tk::Application::current().menuBar();
    if (!bar) return;
    const auto& field = model<tk::TextField>();
    tk::Platform& platform = tk::Application::current().platform();
    // Popped up rather than run in a loop of its own: a timer may close the
    // window while the menu is open, and the choice finds the field gone.
    auto* menu = new QMenu(&edit());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    bool separate = false;
    bar->forEachItem([&](const tk::MenuItem& item) {
        if (item.isSeparator()) {
            separate = !menu->actions().isEmpty();
            return;
        }
        if (!tk::isEditCommand(item.role())) return;
        if (separate) menu->addSeparator();
        separate = false;
        QAction* action = menu->addAction(captionText(item.text()));
        action->setEnabled(field.canEdit(item.role(), platform));
        connect(action, &QAction::triggered, this, [this, command = item.role()] { carryOut(command); });
    });
    if (menu->actions().isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(where);
}

// Switching windows or opening a menu moves Qt's focus but not the window's.
void TextFieldPeer::focusChanged(bool in, Qt::FocusReason reason) {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    auto& field = model<tk::TextField>();
    if (in) {
        userAction([&field] {
            if (field.window().focus() != &field) field.window().setFocusControl(&field);
            if (field.onGotFocus) field.onGotFocus();
        });
        return;
    }
    userAction([&field] {
        if (field.window().focus() == &field) field.window().setFocusControl(nullptr);
        field.userLeft();
    });
}

// ----- TextAreaPeer -----

TextAreaPeer::TextAreaPeer(tk::TextArea& area, QWidget& content) : ControlPeerBase(area, *new QTextEdit(&content)) {
    edit().setFocusPolicy(Qt::ClickFocus);
    edit().setAcceptRichText(false);
}

QTextEdit& TextAreaPeer::edit() const { return static_cast<QTextEdit&>(widget()); }

void TextAreaPeer::updateKind() {
    const auto& area = model<tk::TextArea>();
    edit().setReadOnly(area.readOnly());
    edit().setVerticalScrollBarPolicy(area.scrollBar() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QPalette palette = edit().palette();
    palette.setColor(QPalette::Text, toQColor(area.style().color));
    edit().setPalette(palette);
    const QFont base = styleFont(area.style());
    if (shown_ && shownRuns_ == area.runs() && edit().font() == base) return;
    edit().setFont(base);
    edit().clear();
    QTextCursor cursor(edit().document());
    for (const tk::TextRun& run : area.runs()) {
        QTextCharFormat format;
        QFont font = base;
        font.setBold(run.bold || base.bold());
        if (run.size > 0) font.setPixelSize(run.size);
        format.setFont(font);
        cursor.insertText(displayText(run.text), format);
    }
    edit().moveCursor(QTextCursor::Start);
    shownRuns_ = area.runs();
    shown_ = true;
}

}  // namespace tavrell::qt
