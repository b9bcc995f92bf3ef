// Peers of the controls that only show something: a canvas with its
// backdrop picture, a filled and bordered rectangle, a separator line and
// the small arrow marker. Their widgets hold what they draw, so painting
// never reaches into the model.
#pragma once

#include "qt/ControlPeer.h"
#include "toolkit/Shapes.h"

#include <memory>

namespace tavrell::qt {

class CanvasPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    CanvasPeer(tk::Canvas& canvas, QWidget& content);

protected:
    void updateKind() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The backdrop last drawn, so a card that only moves is not prepared
    // again at every step of its slide.
    std::shared_ptr<const tk::Picture> shownBackdrop_;
    tk::Canvas::SystemIcon shownIcon_ = tk::Canvas::SystemIcon::None;
};

class RectanglePeer final : public ControlPeerBase {
    Q_OBJECT
public:
    RectanglePeer(tk::Rectangle& rectangle, QWidget& content);

protected:
    void updateKind() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class SeparatorPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    SeparatorPeer(tk::Separator& separator, QWidget& content);

protected:
    void updateKind() override {}
};

class PopupArrowPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    PopupArrowPeer(tk::PopupArrow& arrow, QWidget& content);

protected:
    void updateKind() override;
};

}  // namespace tavrell::qt
