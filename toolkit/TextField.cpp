// A one-line text field; see TextField.h.
#include "toolkit/TextField.h"

#include "toolkit/Platform.h"
#include "toolkit/Utf8.h"

#include <algorithm>
#include <utility>

namespace tk {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The mask "9999999999.99" admits up to ten digits, then optionally a point
// and up to two digits. An empty mask admits anything.
bool maskAccepts(const std::string& mask, const std::string& text) {
    // Only the position of the mask's point is read, not its other characters. With
    // "9999999999.99", "12.345" fails on its three decimals and "1.2.3" fails on the second point.
    // An empty text, or a lone ".", passes.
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

// A selection as the characters it covers, [start, end), within `count`.
std::pair<std::size_t, std::size_t> selectedRange(int selStart, int selLength, std::size_t count) {
    // Negative starts and lengths count as 0, and both ends are held within the text, so a stale
    // selection never reaches past the text.
    const auto start = std::min(static_cast<std::size_t>(std::max(selStart, 0)), count);
    return {start, std::min(start + static_cast<std::size_t>(std::max(selLength, 0)), count)};
}

// What a paste puts in a one-line field: the clipboard's first line.
std::string firstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

// A new text from the program leaves the cursor at its end, with nothing to undo.
void TextField::setText(std::string text) {
    // An unchanged text returns here, so the selection and the undo state stay as they were.
    if (text == text_) return;
    text_ = std::move(text);
    selStart_ = static_cast<int>(codePointCount(text_));
    selLength_ = 0;
    undo_.reset();
    typing_ = false;
    changed();
    if (onTextChange) onTextChange();
}

bool TextField::accepts(const std::string& text) const {
    // The limit counts code points, not bytes, matching the selection's units. A limit of 0 or
    // less admits any length.
    if (limitText_ > 0 && codePointCount(text) > static_cast<std::size_t>(limitText_)) return false;
    return maskAccepts(mask_, text);
}

void TextField::select(int start, int length) {
    if (start == selStart_ && length == selLength_) return;
    selStart_ = start;
    selLength_ = length;
    // Ending the typing run makes the next typed change take a fresh undo snapshot.
    typing_ = false;
    changed();
}

void TextField::selectAll() { select(0, static_cast<int>(codePointCount(text_))); }

std::string TextField::selectedText() const {
    // Selection offsets are in code points, so the text is decoded before slicing. Slicing bytes
    // could split a multibyte character.
    const auto characters = decodeUtf8(text_);
    const auto [start, end] = selectedRange(selStart_, selLength_, characters.size());
    return encodeUtf8({characters.begin() + static_cast<std::ptrdiff_t>(start),
                       characters.begin() + static_cast<std::ptrdiff_t>(end)});
}

void TextField::userEdited(std::string text) {
    const int end = static_cast<int>(codePointCount(text));
    userEdited(std::move(text), end, 0);
}

void TextField::userEdited(std::string text, int selStart, int selLength) {
    const bool edited = text != text_;
    // Only the first change of a typing run snapshots, so Undo removes the whole run. No changed()
    // is sent, since the peer reported this text itself.
    if (edited && !typing_) undo_ = snapshot();
    if (edited) typing_ = true;
    text_ = std::move(text);
    selStart_ = selStart;
    selLength_ = selLength;
    // A call that only moves the selection fires no handler and keeps the typing run going.
    if (edited && onTextChange) onTextChange();
}

void TextField::userLeft() {
    if (onLostFocus) onLostFocus();
}

bool TextField::canEdit(MenuItem::Role command, Platform& platform) const {
    // A disabled or hidden field answers no command. Copy needs only a selection, so it also works
    // on a read-only field.
    if (!enabled() || !shownOnScreen()) return false;
    const bool editable = !readOnly_;
    const bool selection = selLength_ > 0;
    switch (command) {
    case MenuItem::Role::Undo: return editable && undo_.has_value();
    case MenuItem::Role::Cut:
    case MenuItem::Role::Clear: return editable && selection;
    case MenuItem::Role::Copy: return selection;
    // Paste needs a non-empty first line, so a clipboard starting with a line break offers
    // nothing.
    case MenuItem::Role::Paste: return editable && !firstLine(platform.clipboardText()).empty();
    case MenuItem::Role::SelectAll: return !text_.empty();
    default: return false;
    }
}

void TextField::edit(MenuItem::Role command, Platform& platform) {
    if (!canEdit(command, platform)) return;
    switch (command) {
    case MenuItem::Role::Undo: {
        const Snapshot back = *undo_;
        // The current state becomes the new undo entry, so a second Undo restores what the first
        // took away.
        undo_ = snapshot();
        typing_ = false;
        text_ = back.text;
        selStart_ = back.selStart;
        selLength_ = back.selLength;
        changed();
        if (onTextChange) onTextChange();
        break;
    }
    case MenuItem::Role::Cut:
        // The clipboard is set before replaceSelection, which may still refuse the resulting text.
        platform.setClipboardText(selectedText());
        replaceSelection("");
        break;
    case MenuItem::Role::Copy: platform.setClipboardText(selectedText()); break;
    case MenuItem::Role::Paste: replaceSelection(firstLine(platform.clipboardText())); break;
    case MenuItem::Role::Clear: replaceSelection(""); break;
    case MenuItem::Role::SelectAll: selectAll(); break;
    default: break;
    }
}

// The selection's place takes `inserted`, when the mask and the limit admit
// the result; the cursor ends after it.
void TextField::replaceSelection(const std::string& inserted) {
    auto characters = decodeUtf8(text_);
    const auto [start, end] = selectedRange(selStart_, selLength_, characters.size());
    const auto added = decodeUtf8(inserted);
    characters.erase(characters.begin() + static_cast<std::ptrdiff_t>(start),
                     characters.begin() + static_cast<std::ptrdiff_t>(end));
    characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(start), added.begin(), added.end());
    std::string result = encodeUtf8(characters);
    // The whole result is checked against the mask and limit. If refused, nothing changes, neither
    // the text nor the undo state.
    if (!accepts(result)) return;
    undo_ = snapshot();
    typing_ = false;
    text_ = std::move(result);
    // The cursor lands after the inserted characters. For example, in "12.5" with "5" selected
    // (start 3), pasting "75" gives "12.75" with the cursor at 5.
    selStart_ = static_cast<int>(start + added.size());
    selLength_ = 0;
    changed();
    if (onTextChange) onTextChange();
}

}  // namespace tk
