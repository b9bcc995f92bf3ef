// Peers of the buttons; see ButtonPeers.h.
#include "qt/ButtonPeers.h"

#include "qt/PictureImage.h"
#include "qt/Style.h"

#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOption>

namespace tavrell::qt {

// ----- PushButtonPeer -----

PushButtonPeer::PushButtonPeer(tk::PushButton& button, QWidget& content)
    : ControlPeerBase(button, *new QPushButton(&content)) {
    // The click is dropped when control() is empty, before model() is reached. The push itself
    // runs inside userAction.
    connect(&this->button(), &QPushButton::clicked, this, [this] {
        if (!control()) return;
        auto& model = this->model<tk::PushButton>();
        userAction([&model] { model.push(); });
    });
}

// widget() is the QPushButton created in the constructor, so the cast matches what was built.
QPushButton& PushButtonPeer::button() const { return static_cast<QPushButton&>(widget()); }

void PushButtonPeer::updateKind() {
    const auto& model = this->model<tk::PushButton>();
    button().setText(captionText(model.caption()));
    button().setFont(styleFont("system", 0, false));
    // Only the look: the window presses the default and cancel buttons (tk::Window::typeKey).
    button().setDefault(model.isDefault());
}

// ----- BevelButtonWidget -----

BevelButtonWidget::BevelButtonWidget(QWidget* parent) : QAbstractButton(parent) {}

// An empty QPixmap removes the icon, because paintEvent skips a null pixmap. update() only
// schedules a repaint.
void BevelButtonWidget::setIconPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    QWidget::update();
}

void BevelButtonWidget::setRound(bool round) {
    // An unchanged value returns early, which avoids a needless repaint when updateKind runs
    // again.
    if (round == round_) return;
    round_ = round;
    QWidget::update();
}

QSize BevelButtonWidget::sizeHint() const { return {35, 23}; }

void BevelButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is inset by half a pixel so that the antialiased one-pixel line falls on pixel
    // centres and is not clipped at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A round button uses half the shorter side as its radius. For example, a 22 by 22 button has
    // a 21 by 21 frame and a radius of 10.5, which draws a circle.
    const qreal radius = round_ ? std::min(frame.width(), frame.height()) / 2 : 4.0;
    const bool pressed = isDown();
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, pressed ? QColor(170, 170, 170) : QColor(252, 252, 252));
    fill.setColorAt(1, pressed ? QColor(205, 205, 205) : QColor(212, 212, 212));
    painter.setPen(QColor(isEnabled() ? 110 : 160, isEnabled() ? 110 : 160, isEnabled() ? 110 : 160));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, radius, radius);

    // The fade is set after the bevel is drawn, so it dims only the icon and the caption.
    if (!isEnabled()) painter.setOpacity(0.4);
    QRect area = rect();
    if (!pixmap_.isNull()) {
        const QSize size = pixmap_.deviceIndependentSize().toSize();
        // The icon is centred at its own size and moves one pixel down and right while pressed.
        // For example, a 16-pixel icon in a 22-pixel-wide button starts at 3, or at 4 when
        // pressed.
        const int left = (width() - size.width()) / 2 + (pressed ? 1 : 0);
        const int top = (height() - size.height()) / 2 + (pressed ? 1 : 0);
        painter.drawPixmap(QRect(QPoint(left, top), size), pixmap_);
        // With both an icon and a caption, the caption is centred in the space starting 2 pixels
        // right of the icon. The icon itself stays centred on the whole button.
        if (!text().isEmpty()) area.setLeft(left + size.width() + 2);
    }
    if (text().isEmpty()) return;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(area.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

// ----- BevelButtonPeer -----

BevelButtonPeer::BevelButtonPeer(tk::BevelButton& button, QWidget& content)
    : ControlPeerBase(button, *new BevelButtonWidget(&content)) {
    connect(&this->button(), &QAbstractButton::clicked, this, [this] {
        if (!control()) return;
        auto& model = this->model<tk::BevelButton>();
        userAction([&model] { model.push(); });
    });
}

BevelButtonWidget& BevelButtonPeer::button() const { return static_cast<BevelButtonWidget&>(widget()); }

void BevelButtonPeer::updateKind() {
    const auto& model = this->model<tk::BevelButton>();
    button().setText(captionText(model.caption()));
    button().setFont(styleFont("system", 0, model.bold()));
    button().setRound(model.bevel() == 5);
    // This compares the pointers, not the pictures: only a different Picture object is prepared
    // again, and the same one is skipped.
    if (model.icon() != shownIcon_) {
        shownIcon_ = model.icon();
        // Without an icon an empty pixmap is passed, which clears the one drawn before.
        button().setIconPixmap(shownIcon_ ? picturePixmap(*shownIcon_) : QPixmap());
    }
}

// ----- CheckBoxPeer -----

CheckBoxPeer::CheckBoxPeer(tk::CheckBox& box, QWidget& content) : ControlPeerBase(box, *new QCheckBox(&content)) {
    connect(&this->box(), &QCheckBox::clicked, this, [this] {
        if (!control()) return;
        auto& model = this->model<tk::CheckBox>();
        userAction([&model] { model.click(); });
    });
}

QCheckBox& CheckBoxPeer::box() const { return static_cast<QCheckBox&>(widget()); }

void CheckBoxPeer::updateKind() {
    const auto& model = this->model<tk::CheckBox>();
    // The box's signals are blocked while the model's state is copied in, so none of the setters
    // below reaches a connected handler.
    const QSignalBlocker quiet(box());
    box().setText(captionText(model.caption()));
    box().setFont(styleFont(model.style()));
    box().setChecked(model.value());
}

}  // namespace tavrell::qt
