// Controls that only show something: a canvas with a picture, a filled
// rectangle, a separator line and the small arrow marker.
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Control.h"
#include "toolkit/Media.h"

#include <memory>

namespace tk {

class Canvas final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Canvas; }

    const std::shared_ptr<Picture>& backdrop() const { return backdrop_; }
    void setBackdrop(std::shared_ptr<Picture> picture) {
        if (picture == backdrop_) return;
        backdrop_ = std::move(picture);
        changed();
    }

    // One of the system's own icons, drawn at the top left when there is no
    // backdrop: the note icon of an alert, for instance.
    enum class SystemIcon { None, Note };
    SystemIcon systemIcon() const { return systemIcon_; }
    void setSystemIcon(SystemIcon icon) {
        if (icon == systemIcon_) return;
        systemIcon_ = icon;
        changed();
    }

    // A canvas with none of these bound lets clicks through.
    std::function<void()> onMouseDown;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;

private:
    std::shared_ptr<Picture> backdrop_;
    SystemIcon systemIcon_ = SystemIcon::None;
};

class Rectangle final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Rectangle; }

    Color fillColor() const { return fillColor_; }
    void setFillColor(const Color& color) { fillColor_ = color; changed(); }
    // The top and left edges, and the bottom and right edges, may differ.
    Color topLeftBorder() const { return topLeftBorder_; }
    Color bottomRightBorder() const { return bottomRightBorder_; }
    void setBorderColors(const Color& topLeft, const Color& bottomRight) {
        topLeftBorder_ = topLeft;
        bottomRightBorder_ = bottomRight;
        changed();
    }
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width) { borderWidth_ = width; changed(); }

    // A rectangle with this bound takes clicks (a colour swatch); one without
    // lets them through.
    std::function<void()> onMouseDown;

private:
    Color fillColor_{255, 255, 255};
    Color topLeftBorder_{0, 0, 0};
    Color bottomRightBorder_{0, 0, 0};
    int borderWidth_ = 1;
};

class Separator final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Separator; }
};

class PopupArrow final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::PopupArrow; }

    enum class Facing { Right = 0, Left = 1, Down = 2, Up = 3 };
    Facing facing() const { return facing_; }
    void setFacing(Facing facing) { facing_ = facing; changed(); }

private:
    Facing facing_ = Facing::Right;
};

class TabPanel final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::TabPanel; }

    const std::vector<std::string>& captions() const { return captions_; }
    void setCaptions(std::vector<std::string> captions) { captions_ = std::move(captions); changed(); }
    // The tab shown, from 0.
    int value() const { return value_; }
    void setValue(int value) {
        if (value == value_) return;
        value_ = value;
        changed();
        if (onChange) onChange();
    }
    std::function<void()> onChange;

private:
    std::vector<std::string> captions_;
    int value_ = 0;
};

}  // namespace tk
