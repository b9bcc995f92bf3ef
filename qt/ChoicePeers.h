// Peers of the choosing controls: a popup menu, a horizontal slider and a
// tab panel. What the user picks is written into the model, whose Change
// handlers then run; what the program sets is shown without echoing back.
#pragma once

#include "qt/ControlPeer.h"
#include "toolkit/Choices.h"
#include "toolkit/Shapes.h"

class QComboBox;
class QSlider;
class QTabWidget;

namespace tavrell::qt {

class PopupMenuPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    PopupMenuPeer(tk::PopupMenu& menu, QWidget& content);

protected:
    void updateKind() override;

private:
    QComboBox& combo() const;
};

class SliderPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    SliderPeer(tk::Slider& slider, QWidget& content);

protected:
    void updateKind() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSlider& slider() const;
    bool applying_ = false;
};

// The tab panel's frame and tabs; the controls on it are the window's own
// widgets in front of it, shown only on their tab (see ControlPeerBase).
class TabPanelPeer final : public ControlPeerBase {
    Q_OBJECT
public:
    TabPanelPeer(tk::TabPanel& panel, QWidget& content);

protected:
    void updateKind() override;

private:
    QTabWidget& tabs() const;
    bool applying_ = false;
};

}  // namespace tavrell::qt
