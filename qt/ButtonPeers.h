// Peers of the buttons: push buttons, bevel buttons (an icon and/or a
// caption on a rounded or round bevel) and check boxes. None of them takes
// the keyboard focus, so a click leaves the focus where it was.
#pragma once

#include "qt/ControlPeer.h"
#include "toolkit/Buttons.h"

#include <QAbstractButton>
#include <QPixmap>

#include <memory>

class QCheckBox;
class QPushButton;

namespace tavrell::qt {

class PushButtonPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    PushButtonPeer(tk::PushButton& button, QWidget& content);

protected:
    void updateKind() override;

private:
    QPushButton& button() const;
};

// A button drawn the way the table's buttons look: a light bevel with
// rounded corners (bevel 5: round), the icon centred at its own size.
class BevelButtonWidget final : public QAbstractButton {
    Q_OBJECT
public:
    explicit BevelButtonWidget(QWidget* parent);
    void setIconPixmap(const QPixmap& pixmap);
    void setRound(bool round);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
    bool round_ = false;
};

class BevelButtonPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    BevelButtonPeer(tk::BevelButton& button, QWidget& content);

protected:
    void updateKind() override;

private:
    BevelButtonWidget& button() const;
    // The icon last drawn, so it is prepared again only when it changes.
    std::shared_ptr<const tk::Picture> shownIcon_;
};

class CheckBoxPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    CheckBoxPeer(tk::CheckBox& box, QWidget& content);

protected:
    void updateKind() override;

private:
    QCheckBox& box() const;
};

}  // namespace tavrell::qt
