// A read-only or editable area of styled text: a list of runs, each with its
// own weight and size, so bold headings need no offsets into the text.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/StaticText.h"

#include <vector>

namespace tk {

struct TextRun {
    std::string text;
    bool bold = false;
    int size = 0;   // 0: the area's size

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class TextArea final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::TextArea; }

    const std::vector<TextRun>& runs() const { return runs_; }
    void setRuns(std::vector<TextRun> runs) { runs_ = std::move(runs); changed(); }
    std::string text() const;
    void setText(std::string text) { setRuns({TextRun{std::move(text)}}); }

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style) { style_ = style; changed(); }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; changed(); }
    bool scrollBar() const { return scrollBar_; }
    void setScrollBar(bool on) { scrollBar_ = on; changed(); }

private:
    std::vector<TextRun> runs_;
    TextStyle style_;
    bool readOnly_ = true;
    bool scrollBar_ = true;
};

}  // namespace tk
