// Peers of the text controls: a label (always plain text), a one-line text
// field and a styled text area.
#pragma once

#include "qt/ControlPeer.h"
#include "toolkit/StaticText.h"
#include "toolkit/TextArea.h"
#include "toolkit/TextField.h"

#include <utility>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPoint;
class QTextEdit;

namespace tavrell::qt {

class StaticTextPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    StaticTextPeer(tk::StaticText& text, QWidget& content);

protected:
    void updateKind() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& label() const;
};

// What the user types goes to the window's KeyDown first (the field's own
// handler when it has the focus); a key it did not use goes into the field
// when the field's mask and limit admit the result, and the new text is
// written into the model before the field's handlers run. Return and Escape
// press the window's default and cancel buttons.
//
// The standard edit keys (Undo, Cut, Copy, Paste, Select All) and the
// field's context menu carry out the Edit menu's commands on the model
// (tk::TextField::edit), never the line edit's own: the field has one undo
// step and one way to the clipboard, whichever way the user asks.
class TextFieldPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    TextFieldPeer(tk::TextField& field, QWidget& content);

protected:
    void updateKind() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& edit() const;
    bool keyPressed(const QKeyEvent& event);
    void carryOut(tk::MenuItem::Role command);
    void showEditMenu(const QPoint& where);
    void focusChanged(bool in, Qt::FocusReason reason);
    void userSelected();
    void applySelection();

    // Set while the field is being told the model's state, so that what it
    // signals meanwhile is not reported back as the user's doing.
    bool applying_ = false;
};

class TextAreaPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    TextAreaPeer(tk::TextArea& area, QWidget& content);

protected:
    void updateKind() override;

private:
    QTextEdit& edit() const;
    // The runs last put into the document, so it is rebuilt (and its
    // scroll position lost) only when the text itself changes.
    std::vector<tk::TextRun> shownRuns_;
    bool shown_ = false;
};

}  // namespace tavrell::qt
