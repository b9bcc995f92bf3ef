// A one-line text field with an optional input mask and length limit.
//
// What the user types is written into the model first (through
// userEdited), then the field's handlers run, so a handler always reads
// the text the user sees. The field keeps its selection and the text before
// the user's last change, and carries out the Edit menu's standard commands
// on them with the platform's clipboard.
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Control.h"
#include "toolkit/MenuBar.h"
#include "toolkit/StaticText.h"

#include <optional>

namespace tk {

class Platform;

class TextField final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::TextField; }

    const std::string& text() const { return text_; }
    // The program's text: the cursor goes to its end and nothing is left to undo.
    void setText(std::string text);

    // A mask of '9' digits and at most one '.', for instance "9999999999.99":
    // digits only, at most that many before and after the point, no sign.
    const std::string& mask() const { return mask_; }
    void setMask(std::string mask) { mask_ = std::move(mask); changed(); }

    // At most this many characters can be typed; 0 means no limit.
    int limitText() const { return limitText_; }
    void setLimitText(int limit) { limitText_ = limit; changed(); }

    // Whether the mask and the limit admit `text` as the field's whole content.
    bool accepts(const std::string& text) const;

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style) { style_ = style; changed(); }
    Color backColor() const { return backColor_; }
    void setBackColor(const Color& color) { backColor_ = color; changed(); }
    bool border() const { return border_; }
    void setBorder(bool on) { border_ = on; changed(); }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; changed(); }

    // The selection, in characters.
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void select(int start, int length);
    void selectAll();
    std::string selectedText() const;

    // Called by the peer when the user changed the text, with the selection
    // it leaves (without one: the cursor at the end).
    void userEdited(std::string text);
    void userEdited(std::string text, int selStart, int selLength);

    // The Edit menu's standard commands (Undo, Cut, Copy, Paste, Clear,
    // Select All): whether `command` can act on the field now, and carrying
    // it out. Cut and Copy put the selection on the clipboard; Paste puts its
    // first line in place of the selection, where the mask and limit admit it.
    bool canEdit(MenuItem::Role command, Platform& platform) const;
    void edit(MenuItem::Role command, Platform& platform);
    // Called by the peer when the field loses the keyboard focus.
    void userLeft();

    // A key typed while the field has the focus; true keeps it out of the field.
    std::function<bool(const std::string& key)> onKeyDown;
    std::function<void()> onTextChange;
    std::function<void()> onLostFocus;
    std::function<void()> onGotFocus;

private:
    std::string text_;
    std::string mask_;
    int limitText_ = 0;
    TextStyle style_;
    Color backColor_{255, 255, 255};
    bool border_ = true;
    bool readOnly_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
    // The text and selection before the user's last change, which Undo
    // brings back (and a second Undo takes away again). Typing in a row is
    // one change.
    struct Snapshot {
        std::string text;
        int selStart = 0;
        int selLength = 0;
    };
    std::optional<Snapshot> undo_;
    bool typing_ = false;

    Snapshot snapshot() const { return {text_, selStart_, selLength_}; }
    void replaceSelection(const std::string& inserted);
};

}  // namespace tk
