// Shorthands for the code that builds a window: its title, frame and size in
// one call, the text styles the windows share, and a label, a picture canvas
// or a push button added with its place and its main properties in one call.
//
// Each call adds its control at once, so the order of the calls stays the
// order of creation, which is also the stacking order.
#pragma once

#include "toolkit/Buttons.h"
#include "toolkit/Media.h"
#include "toolkit/Shapes.h"
#include "toolkit/StaticText.h"
#include "toolkit/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace tk {

// What a window's Layout sets first: its title, its frame and the size of its
// content area.
struct WindowForm {
    std::string title;
    Window::Frame frame = Window::Frame::Document;
    int width = 0;
    int height = 0;
};

inline void setForm(Window& window, const WindowForm& form) {
    window.setTitle(form.title);
    window.setFrame(form.frame);
    window.setWidth(form.width);
    window.setHeight(form.height);
}

// A control's place in its window's content area, in pixels.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The styles several windows use. A style only one control has is written
// where it is used, e.g. TextStyle{.bold = true, .alignment = Alignment::Right}.
namespace styles {
inline const TextStyle Small{.font = "smallsystem"};
inline const TextStyle Bold{.bold = true};
inline const TextStyle Centred{.alignment = Alignment::Center};
inline const TextStyle BoldCentred{.bold = true, .alignment = Alignment::Center};
}  // namespace styles

// A control of any kind, added at its place; the shorthands below build on it.
template <class C>
C& addAt(Window& window, std::string name, const Bounds& bounds) {
    auto& control = window.add<C>(std::move(name));
    control.setBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    return control;
}

// A label; one that is filled in later (by its Open handler, say) is added
// with no text.
inline StaticText& addLabel(Window& window, std::string name, const Bounds& bounds, std::string text = {},
                            const TextStyle& style = {}) {
    auto& label = addAt<StaticText>(window, std::move(name), bounds);
    label.setText(std::move(text));
    label.setStyle(style);
    return label;
}

inline Canvas& addCanvas(Window& window, std::string name, const Bounds& bounds, std::shared_ptr<Picture> backdrop) {
    auto& canvas = addAt<Canvas>(window, std::move(name), bounds);
    canvas.setBackdrop(std::move(backdrop));
    return canvas;
}

inline PushButton& addPushButton(Window& window, std::string name, const Bounds& bounds, std::string caption,
                                 std::function<void()> onAction) {
    auto& button = addAt<PushButton>(window, std::move(name), bounds);
    button.setCaption(std::move(caption));
    button.onAction = std::move(onAction);
    return button;
}

}  // namespace tk
