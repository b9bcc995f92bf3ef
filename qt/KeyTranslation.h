// Keys between Qt and the game, translated here and nowhere else.
//
// The game sees a typed key as a short string: the character as UTF-8, or a
// control character for the special keys (Return "\r", Enter "\x03", Escape
// "\x1b", Backspace "\b", Tab "\t", Delete "\x7f", the arrows "\x1c" to
// "\x1f"). Menu shortcuts come in the "Cmd+Option+W" notation; on this
// platform Cmd is Control and Option is Alt. The desktop's own keys for the
// standard edit commands (Control+C, and Control+Insert too, for Copy) name
// the Edit menu's commands.
#pragma once

#include "toolkit/MenuBar.h"

#include <QKeySequence>

#include <optional>
#include <string>

class QKeyEvent;

namespace tavrell::qt {

// The game's string for a key press; empty for a key the game never sees
// (a bare modifier, or a combination with Control or Alt, which belongs to
// the menus).
std::string toolkitKey(const QKeyEvent& event);

// The Edit menu's command that a key press asks a text field for, by the
// desktop's bindings of Undo, Cut, Copy, Paste and Select All; none for any
// other key.
std::optional<tk::MenuItem::Role> editCommand(const QKeyEvent& event);
// Whether the key press is one of the desktop's bindings of Redo.
bool isRedoKey(const QKeyEvent& event);

// A menu item's shortcut as Qt reads it; empty when the item has none.
QKeySequence shortcutSequence(const std::string& shortcut);

}  // namespace tavrell::qt
