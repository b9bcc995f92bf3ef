// A label: one line of plain text (or several, where asked), never rich text.
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Control.h"

namespace tk {

enum class Alignment { Left, Center, Right };

// "system" is the standard interface font, "smallsystem" its small variant.
struct TextStyle {
    std::string font = "system";
    int size = 0;                 // 0: the font's standard size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color{0, 0, 0};
    Alignment alignment = Alignment::Left;
};

class StaticText final : public Control {
public:
    // What a one-line label does with a text wider than its room: cut it
    // off at the box's edge (a fixed caption, laid out to fit), end it with
    // "…" and show the whole text as its help tag (names, amounts and
    // addresses from outside: their beginning is what tells them apart), or
    // draw it smaller so that it shows whole (an amount the player must read).
    enum class Overflow { Clip, Elide, Shrink };

    using Control::Control;
    ControlKind kind() const override { return ControlKind::StaticText; }

    const std::string& text() const { return text_; }
    void setText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        changed();
    }

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style) { style_ = style; changed(); }
    void setTextColor(const Color& color) { style_.color = color; changed(); }

    bool multiline() const { return multiline_; }
    void setMultiline(bool on) { multiline_ = on; changed(); }

    Overflow overflow() const { return overflow_; }
    void setOverflow(Overflow overflow) { overflow_ = overflow; changed(); }

    // The width a one-line text may take, from the edge it is aligned to:
    // the box, less what a control lying in front of it covers on the same
    // line, so that a long name stops short of the total laid over its end.
    // A centred or multi-line label has its whole box.
    int room() const;

    std::function<void()> onMouseDown;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;

private:
    std::string text_;
    TextStyle style_;
    bool multiline_ = false;
    Overflow overflow_ = Overflow::Clip;
};

}  // namespace tk
