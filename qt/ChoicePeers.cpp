// Peers of the choosing controls; see ChoicePeers.h.
#include "qt/ChoicePeers.h"

#include "qt/Style.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>

namespace tavrell::qt {

// ----- PopupMenuPeer -----

PopupMenuPeer::PopupMenuPeer(tk::PopupMenu& menu, QWidget& content) : ControlPeerBase(menu, *new QComboBox(&content)) {
    // `activated` comes from the user only.
    connect(&combo(), &QComboBox::activated, this, [this](int index) {
        // The choice is dropped when control() is empty, before model() is reached.
        if (!control()) return;
        auto& menu = model<tk::PopupMenu>();
        userAction([&menu, index] { menu.setListIndex(index); });
    });
}

QComboBox& PopupMenuPeer::combo() const { return static_cast<QComboBox&>(widget()); }

void PopupMenuPeer::updateKind() {
    const auto& menu = model<tk::PopupMenu>();
    // Blocking keeps clear, addItem and setCurrentIndex from emitting index changes while the
    // model is copied in.
    const QSignalBlocker quiet(combo());
    combo().setFont(styleFont("system", 0, false));
    // The rows are compared one by one. The list is rebuilt only when the count or any text
    // differs; with three rows and one renamed, all three are added again.
    bool same = combo().count() == menu.listCount();
    for (int i = 0; same && i < menu.listCount(); ++i) {
        same = combo().itemText(i) == toQString(menu.rows()[static_cast<std::size_t>(i)]);
    }
    if (!same) {
        combo().clear();
        for (const std::string& row : menu.rows()) combo().addItem(toQString(row));
    }
    // The index is set on every update, even when the list was kept.
    combo().setCurrentIndex(menu.listIndex());
}

// ----- SliderPeer -----

SliderPeer::SliderPeer(tk::Slider& slider, QWidget& content) : ControlPeerBase(slider, *new QSlider(Qt::Horizontal, &content)) {
    connect(&this->slider(), &QSlider::valueChanged, this, [this](int value) {
        // applying_ is true throughout updateKind, so the valueChanged that setRange or setValue
        // may emit there is not written back into the model.
        if (applying_ || !control()) return;
        auto& slider = model<tk::Slider>();
        userAction([&slider, value] { slider.setValue(value); });
    });
    // Any release of the mouse on the slider counts, also after a click on
    // the track that moved the thumb without dragging it.
    this->slider().installEventFilter(this);
}

QSlider& SliderPeer::slider() const { return static_cast<QSlider&>(widget()); }

void SliderPeer::updateKind() {
    const auto& model = this->model<tk::Slider>();
    const QScopedValueRollback<bool> applying(applying_, true);
    slider().setRange(model.minimum(), model.maximum());
    slider().setValue(model.value());
}

bool SliderPeer::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on this peer's own slider is taken, and only while the control
    // exists.
    if (watched != &widget() || !control() || event->type() != QEvent::MouseButtonRelease) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    auto& slider = model<tk::Slider>();
    // Let the slider take the release first, so its last move is in the model.
    QMetaObject::invokeMethod(
        this, [this, &slider] { if (control()) userAction([&slider] { slider.release(); }); }, Qt::QueuedConnection);
    // Returning false lets the slider handle the release itself.
    return false;
}

// ----- TabPanelPeer -----

TabPanelPeer::TabPanelPeer(tk::TabPanel& panel, QWidget& content) : ControlPeerBase(panel, *new QTabWidget(&content)) {
    tabs().tabBar()->setFocusPolicy(Qt::NoFocus);
    connect(&tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        // An index below zero arrives when no tab is left, so it is ignored.
        if (applying_ || !control() || index < 0) return;
        auto& panel = model<tk::TabPanel>();
        userAction([&panel, index] { panel.setValue(index); });
    });
}

QTabWidget& TabPanelPeer::tabs() const { return static_cast<QTabWidget&>(widget()); }

void TabPanelPeer::updateKind() {
    const auto& panel = model<tk::TabPanel>();
    const QScopedValueRollback<bool> applying(applying_, true);
    tabs().setFont(styleFont("system", 0, false));
    const auto& captions = panel.captions();
    // Extra tabs are removed from the end. The page is deleted separately, because removeTab
    // leaves it alive.
    while (tabs().count() > static_cast<int>(captions.size())) {
        QWidget* page = tabs().widget(tabs().count() - 1);
        tabs().removeTab(tabs().count() - 1);
        page->deleteLater();
    }
    while (tabs().count() < static_cast<int>(captions.size())) tabs().addTab(new QWidget(), QString());
    for (int i = 0; i < tabs().count(); ++i) tabs().setTabText(i, captionText(captions[static_cast<std::size_t>(i)]));
    // The current tab is set last, once the tab count matches the captions.
    tabs().setCurrentIndex(panel.value());
}

}  // namespace tavrell::qt
