// Peers of the controls that only show something; see ShapePeers.h.
#include "qt/ShapePeers.h"

#include "qt/PictureImage.h"
#include "qt/Style.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QWidget>

namespace tavrell::qt {

namespace {

// Keeps its own copy of the picture it shows and paints it unscaled at the top-left corner; a null
// pixmap paints nothing at all, so the area is left as it is.
class CanvasWidget final : public QWidget {
public:
    using QWidget::QWidget;
    void setPixmap(const QPixmap& pixmap) {
        pixmap_ = pixmap;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (pixmap_.isNull()) return;
        QPainter painter(this);
        painter.drawPixmap(0, 0, pixmap_);
    }

private:
    QPixmap pixmap_;
};

// Only the Note icon has a picture; any other icon gives a null pixmap, which CanvasWidget leaves
// unpainted. The icon is square, sized by the shorter side, so a 32 by 40 canvas gets a 32 by 32
// icon drawn at its top-left.
QPixmap systemIconPixmap(const tk::Canvas& canvas) {
    if (canvas.systemIcon() != tk::Canvas::SystemIcon::Note) return QPixmap();
    const int side = std::min(canvas.width(), canvas.height());
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(side, side);
}

class RectangleWidget final : public QWidget {
public:
    using QWidget::QWidget;
    void setLook(const QColor& fill, const QColor& topLeft, const QColor& bottomRight, int border) {
        fill_ = fill;
        topLeft_ = topLeft;
        bottomRight_ = bottomRight;
        border_ = border;
        update();
    }

protected:
    // Paints the fill first and the border over it, so the fill never covers the border.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int w = width();
        const int h = height();
        painter.fillRect(rect(), fill_);
        if (border_ <= 0) return;
        // Top and left bands go first and the bottom and right bands after, so the shared corners
        // take the bottom-right colour: with w 10, h 6 and border 2, the right band repaints the
        // top band's last two columns.
        painter.fillRect(0, 0, w, border_, topLeft_);
        painter.fillRect(0, 0, border_, h, topLeft_);
        painter.fillRect(0, h - border_, w, border_, bottomRight_);
        painter.fillRect(w - border_, 0, border_, h, bottomRight_);
    }

private:
    QColor fill_;
    QColor topLeft_;
    QColor bottomRight_;
    int border_ = 0;
};

class ArrowWidget final : public QWidget {
public:
    using QWidget::QWidget;
    void setFacing(tk::PopupArrow::Facing facing) {
        facing_ = facing;
        update();
    }

protected:
    // A filled black triangle with no outline, its base along one side and its tip at the middle
    // of the opposite side.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const int w = width();
        const int h = height();
        QPolygon triangle;
        switch (facing_) {
        // h / 2 is integer division: with w 8 and h 11 the tip lands at (8, 5).
        case tk::PopupArrow::Facing::Right: triangle << QPoint(0, 0) << QPoint(w, h / 2) << QPoint(0, h); break;
        case tk::PopupArrow::Facing::Left: triangle << QPoint(w, 0) << QPoint(0, h / 2) << QPoint(w, h); break;
        case tk::PopupArrow::Facing::Down: triangle << QPoint(0, 0) << QPoint(w, 0) << QPoint(w / 2, h); break;
        case tk::PopupArrow::Facing::Up: triangle << QPoint(0, h) << QPoint(w, h) << QPoint(w / 2, 0); break;
        }
        painter.drawPolygon(triangle);
    }

private:
    tk::PopupArrow::Facing facing_ = tk::PopupArrow::Facing::Right;
};

}  // namespace

// ----- CanvasPeer -----

CanvasPeer::CanvasPeer(tk::Canvas& canvas, QWidget& content) : ControlPeerBase(canvas, *new CanvasWidget(&content)) {
    // The filter is what routes the widget's mouse events to eventFilter below.
    widget().installEventFilter(this);
}

void CanvasPeer::updateKind() {
    const auto& canvas = model<tk::Canvas>();
    // A canvas nobody listens to lets the clicks through to what lies below.
    const bool listens = canvas.onMouseDown || canvas.onMouseEnter || canvas.onMouseExit;
    // Set again at every update, so a handler added or removed later changes whether the canvas
    // takes clicks.
    widget().setAttribute(Qt::WA_TransparentForMouseEvents, !listens);
    // The shared pointer is compared by identity, so only a different picture object is prepared
    // again; the same backdrop and icon skip the work.
    if (canvas.backdrop() == shownBackdrop_ && canvas.systemIcon() == shownIcon_) return;
    shownIcon_ = canvas.systemIcon();
    shownBackdrop_ = canvas.backdrop();
    // A backdrop, when present, is shown instead of the system icon.
    static_cast<CanvasWidget&>(widget()).setPixmap(shownBackdrop_ ? picturePixmap(*shownBackdrop_) : systemIconPixmap(canvas));
}

bool CanvasPeer::eventFilter(QObject* watched, QEvent* event) {
    // Returning false hands the event on to Qt unchanged; this also covers the time after the
    // control has gone.
    if (watched != &widget() || !control()) return false;
    auto& canvas = model<tk::Canvas>();
    // The three handler slots are passed by address, and the result decides whether Qt drops the
    // event here.
    return mouseEvent(*event, {&canvas.onMouseDown, &canvas.onMouseEnter, &canvas.onMouseExit});
}

// ----- RectanglePeer -----

RectanglePeer::RectanglePeer(tk::Rectangle& rectangle, QWidget& content)
    : ControlPeerBase(rectangle, *new RectangleWidget(&content)) {
    // As for the canvas, the filter routes the widget's mouse events to eventFilter.
    widget().installEventFilter(this);
}

// A rectangle with a MouseDown handler (the preferences' colour swatch) takes
// the click; any other lets it through to what lies below.
bool RectanglePeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &widget() || !control()) return false;
    return mouseEvent(*event, {&model<tk::Rectangle>().onMouseDown});
}

void RectanglePeer::updateKind() {
    const auto& rectangle = model<tk::Rectangle>();
    // setLook stores the converted colours and width and asks for a repaint.
    static_cast<RectangleWidget&>(widget()).setLook(toQColor(rectangle.fillColor()), toQColor(rectangle.topLeftBorder()),
                                                    toQColor(rectangle.bottomRightBorder()), rectangle.borderWidth());
}

// ----- SeparatorPeer -----

SeparatorPeer::SeparatorPeer(tk::Separator& separator, QWidget& content) : ControlPeerBase(separator, *new QFrame(&content)) {
    auto& line = static_cast<QFrame&>(widget());
    // A sunken horizontal frame draws an etched line, and nothing about it changes afterwards,
    // which is why updateKind does nothing.
    line.setFrameShape(QFrame::HLine);
    line.setFrameShadow(QFrame::Sunken);
}

// ----- PopupArrowPeer -----

PopupArrowPeer::PopupArrowPeer(tk::PopupArrow& arrow, QWidget& content) : ControlPeerBase(arrow, *new ArrowWidget(&content)) {
    // The arrow never takes the mouse, so clicks on it reach whatever lies beneath.
    widget().setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PopupArrowPeer::updateKind() { static_cast<ArrowWidget&>(widget()).setFacing(model<tk::PopupArrow>().facing()); }

}  // namespace tavrell::qt
