// Push buttons, bevel buttons (an icon and/or a caption) and check boxes.
//
// push() is what a click does: nothing while the button is disabled or
// hidden, else its Action handler. Tests and the Qt peer both use it.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Media.h"
#include "toolkit/StaticText.h"

#include <memory>

namespace tk {

class PushButton final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::PushButton; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); changed(); }
    // The default button is pressed by Return, the cancel button by Escape.
    bool isDefault() const { return default_; }
    void setDefault(bool on) { default_ = on; changed(); }
    bool isCancel() const { return cancel_; }
    void setCancel(bool on) { cancel_ = on; changed(); }

    void push() {
        if (enabled() && visible() && onAction) onAction();
    }
    std::function<void()> onAction;

private:
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
};

class BevelButton final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::BevelButton; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); changed(); }
    const std::shared_ptr<Picture>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<Picture> icon) { icon_ = std::move(icon); changed(); }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; changed(); }
    // 3: a rounded bevel; 5: a round button.
    int bevel() const { return bevel_; }
    void setBevel(int bevel) { bevel_ = bevel; changed(); }

    void push() {
        if (enabled() && visible() && onAction) onAction();
    }
    std::function<void()> onAction;

private:
    std::string caption_;
    std::shared_ptr<Picture> icon_;
    bool bold_ = false;
    int bevel_ = 3;
};

class CheckBox final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::CheckBox; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); changed(); }
    // The caption's font; the colour and alignment are the platform's.
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style) { style_ = style; changed(); }

    bool value() const { return value_; }
    // Runs the Action handler whenever the value changes, also when the
    // program changes it.
    void setValue(bool value) {
        if (value == value_) return;
        value_ = value;
        changed();
        if (onAction) onAction();
    }
    // A click: toggles the value while the box is enabled.
    void click() {
        if (enabled() && visible()) setValue(!value_);
    }
    std::function<void()> onAction;

private:
    std::string caption_;
    TextStyle style_;
    bool value_ = false;
};

}  // namespace tk
