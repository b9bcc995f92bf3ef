// A popup menu of text rows with one selected row, and a slider.
//
// The Change handler runs for every change of the selection, also for one
// the program makes; the preferences rely on that.
#pragma once

#include "toolkit/Control.h"

#include <vector>

namespace tk {

class PopupMenu final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::PopupMenu; }

    const std::vector<std::string>& rows() const { return rows_; }
    int listCount() const { return static_cast<int>(rows_.size()); }
    void addRow(std::string text) { rows_.push_back(std::move(text)); changed(); }
    // Removes every row; the selection becomes -1 (a change, when there was one).
    void deleteAllRows() {
        rows_.clear();
        changed();
        setListIndex(-1);
    }
    std::string text() const { return listIndex_ >= 0 ? rows_[static_cast<std::size_t>(listIndex_)] : std::string(); }

    int listIndex() const { return listIndex_; }
    void setListIndex(int index) {
        if (index < -1 || index >= listCount()) index = -1;
        if (index == listIndex_) return;
        listIndex_ = index;
        changed();
        if (onChange) onChange();
    }
    std::function<void()> onChange;

private:
    std::vector<std::string> rows_;
    int listIndex_ = -1;
};

class Slider final : public Control {
public:
    using Control::Control;
    ControlKind kind() const override { return ControlKind::Slider; }

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setRange(int minimum, int maximum) { minimum_ = minimum; maximum_ = maximum; changed(); }
    int value() const { return value_; }
    void setValue(int value) {
        if (value < minimum_) value = minimum_;
        if (value > maximum_) value = maximum_;
        if (value == value_) return;
        value_ = value;
        changed();
        if (onValueChanged) onValueChanged();
    }
    // The user let go of the thumb.
    void release() {
        if (onMouseUp) onMouseUp();
    }
    std::function<void()> onValueChanged;
    std::function<void()> onMouseUp;

private:
    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
};

}  // namespace tk
