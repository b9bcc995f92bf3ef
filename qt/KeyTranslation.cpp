// Keys between Qt and the game; see KeyTranslation.h.
#include "qt/KeyTranslation.h"

#include <QKeyEvent>
#include <QStringList>

#include <utility>

namespace tavrell::qt {

namespace {

// The keypad Enter is kept apart from Return. Backtab (Shift+Tab) gives the same "\t" as Tab, so
// the game cannot tell them apart.
std::string specialKey(int key) {
    switch (key) {
    case Qt::Key_Return: return "\r";
    case Qt::Key_Enter: return "\x03";
    case Qt::Key_Escape: return "\x1b";
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return "\t";
    case Qt::Key_Delete: return "\x7f";
    case Qt::Key_Left: return "\x1c";
    case Qt::Key_Right: return "\x1d";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    default: return {};
    }
}

// This returns false for empty text, as from F1 or a bare Shift, and for text holding any control
// character.
bool printable(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) return false;
    }
    return true;
}

// The desktop's standard edit keys and the Edit menu's command each asks for.
constexpr std::pair<QKeySequence::StandardKey, tk::MenuItem::Role> editKeys[] = {
    {QKeySequence::Undo,      tk::MenuItem::Role::Undo},
    {QKeySequence::Cut,       tk::MenuItem::Role::Cut},
    {QKeySequence::Copy,      tk::MenuItem::Role::Copy},
    {QKeySequence::Paste,     tk::MenuItem::Role::Paste},
    {QKeySequence::SelectAll, tk::MenuItem::Role::SelectAll},
};

}  // namespace

std::string toolkitKey(const QKeyEvent& event) {
    // This test comes first: Control+Return gives nothing, while Shift alone passes, so Shift+a
    // reaches the game as the text "A".
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    // The arrows produce no text, so they are found only through this table.
    if (auto special = specialKey(event.key()); !special.empty()) return special;
    const QString text = event.text();
    return printable(text) ? text.toStdString() : std::string();
}

std::optional<tk::MenuItem::Role> editCommand(const QKeyEvent& event) {
    // When a press matches several entries, the first in table order wins.
    for (const auto& [key, command] : editKeys) {
        if (event.matches(key)) return command;
    }
    return std::nullopt;
}

bool isRedoKey(const QKeyEvent& event) { return event.matches(QKeySequence::Redo); }

// For "Cmd+Option+W", the last '+' splits off "W" and "Cmd", "Option" become "Ctrl+Alt+W". For
// "Cmd++", the key is "+" and the result is "Ctrl++". "F5" has no '+' and passes through alone.
// Any unknown modifier yields an empty sequence, so the item gets no shortcut.
QKeySequence shortcutSequence(const std::string& shortcut) {
    if (shortcut.empty()) return {};
    QString text = QString::fromStdString(shortcut);
    // The key itself may be a plus sign ("Cmd++"); keep it out of the split.
    QString key;
    if (text.endsWith(QStringLiteral("++"))) {
        key = QStringLiteral("+");
        text.chop(2);
    } else {
        const auto plus = text.lastIndexOf(QLatin1Char('+'));
        key = text.mid(plus + 1);
        text = plus < 0 ? QString() : text.left(plus);
    }
    QStringList parts;
    for (const QString& modifier : text.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        if (modifier.compare(QStringLiteral("Cmd"), Qt::CaseInsensitive) == 0) parts << QStringLiteral("Ctrl");
        else if (modifier.compare(QStringLiteral("Option"), Qt::CaseInsensitive) == 0) parts << QStringLiteral("Alt");
        else if (modifier.compare(QStringLiteral("Shift"), Qt::CaseInsensitive) == 0) parts << QStringLiteral("Shift");
        else return {};
    }
    parts << key;
    // PortableText reads the English key names whatever the user's language.
    return QKeySequence(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
}

}  // namespace tavrell::qt
