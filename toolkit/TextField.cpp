#include "toolkit/TextField.h"

#include "toolkit/Utf8.h"

namespace tk {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The mask "9999999999.99" admits up to ten digits, then optionally a point
// and up to two digits. An empty mask admits anything.
bool maskAccepts(const std::string& mask, const std::string& text) {
    if (mask.empty()) return true;
    const auto maskPoint = mask.find('.');
    const std::size_t wholeDigits = maskPoint == std::string::npos ? mask.size() : maskPoint;
    const std::size_t fractionDigits = maskPoint == std::string::npos ? 0 : mask.size() - maskPoint - 1;
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (point != std::string::npos && maskPoint == std::string::npos) return false;
    if (whole.size() > wholeDigits || fraction.size() > fractionDigits) return false;
    for (const char c : whole + fraction) {
        if (!isDigit(c)) return false;
    }
    return true;
}

}  // namespace

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
    if (onTextChange) onTextChange();
}

bool TextField::accepts(const std::string& text) const {
    if (limitText_ > 0 && codePointCount(text) > static_cast<std::size_t>(limitText_)) return false;
    return maskAccepts(mask_, text);
}

void TextField::selectAll() { select(0, static_cast<int>(codePointCount(text_))); }

void TextField::userEdited(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    if (onTextChange) onTextChange();
}

void TextField::userLeft() {
    if (onLostFocus) onLostFocus();
}

}  // namespace tk
