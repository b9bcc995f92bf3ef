// A window's on-screen form; see WindowPeer.h.
#include "qt/WindowPeer.h"

#include "qt/ControlPeer.h"
#include "qt/EventDispatch.h"
#include "qt/KeyTranslation.h"
#include "qt/MenuBarPeer.h"
#include "qt/Style.h"
#include "toolkit/Application.h"
#include "toolkit/Buttons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace tavrell::qt {

namespace {

Qt::WindowFlags windowFlagsFor(const tk::Window& window) {
    Qt::WindowFlags flags = Qt::Window;
    switch (window.frame()) {
    case tk::Window::Frame::Modal:
    case tk::Window::Frame::Sheet: flags = Qt::Dialog; break;
    case tk::Window::Frame::Floating: flags = Qt::Tool; break;
    case tk::Window::Frame::Document: break;
    }
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (window.closeButton()) flags |= Qt::WindowCloseButtonHint;
    if (window.minimizeButton() && window.frame() == tk::Window::Frame::Document) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

QPoint centredOn(const QRect& area, const QSize& size) {
    const QPoint corner(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
    return QPoint(std::max(corner.x(), area.left()), std::max(corner.y(), area.top()));
}

void activateFrontWindow() {
    const WindowPeer* peer = WindowPeer::front();
    if (peer && peer->widget().isVisible()) peer->widget().activateWindow();
}

}  // namespace


// ----- WindowWidget -----

WindowWidget::WindowWidget(tk::Window& window, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), window_(&window), content_(new QWidget(this)) {
    content_->setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

bool WindowWidget::event(QEvent* event) {
    tk::Window* window = window_;
    if (!window) return QWidget::event(event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (keyPressed(static_cast<const QKeyEvent&>(*event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::WindowBlocked: blocked_ = true; break;
    case QEvent::WindowUnblocked: blocked_ = false; break;
    case QEvent::WindowActivate:
        if (!handActivationToModal()) dispatch([window] { window->activated(); });
        break;
    case QEvent::WindowDeactivate: dispatch([window] { window->deactivated(); }); break;
    default: break;
    }
    return QWidget::event(event);
}

// Qt drops the keys typed to a window its modality blocks, yet lets such a
// window become the active one: a click makes it so where no window manager
// stands between, and on X Qt itself passes the focus a blocked sheet gets
// on to the window the sheet belongs to, which is blocked as well. The
// modal window in front takes the activation over; true when it did, and
// the game hears of no activation of this window.
bool WindowWidget::handActivationToModal() {
    if (!blocked_) return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this || !modal->isVisible()) return false;
    modal->activateWindow();
    return true;
}

bool WindowWidget::keyPressed(const QKeyEvent& event) {
    // A text field offers every key to the window before it takes it; what
    // it passes on here has been offered once already.
    if (qobject_cast<const QLineEdit*>(focusWidget())) return false;
    const std::string key = toolkitKey(event);
    if (key.empty()) return false;
    tk::Window* window = window_;
    return dispatchAnswer([window, &key] { return window->typeKey(key); });
}

// The model decides whether the window closes; it hides it when it does.
void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (tk::Window* window = window_) dispatch([window] { window->userClose(); });
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit moved();
}

// ----- WindowPeer -----

WindowPeer::WindowPeer(tk::Window& window) : window_(window), widget_(new WindowWidget(window, windowFlagsFor(window))) {
    if (window.menuBar()) {
        menuBarPeer_ = new MenuBarPeer(*window.menuBar(), *widget_);
    } else {
        new MenuShortcuts(window, *widget_);
    }
    geometryLater_.setSingleShot(true);
    geometryLater_.setInterval(0);
    QObject::connect(&geometryLater_, &QTimer::timeout, &links_, [this] { applyGeometry(); });
    QObject::connect(widget_, &WindowWidget::moved, &links_, [this] { writeBackPosition(); });
    update();
    // Shown once the program has finished opening it (its Open event may
    // still place it, colour it or fill it in).
    QTimer::singleShot(0, &links_, [this] { firstShow(); });
}

WindowPeer::~WindowPeer() {
    if (!widget_) return;
    for (const auto& control : window_.controls()) {
        if (auto* peer = dynamic_cast<ControlPeerBase*>(control->peer())) peer->detach();
    }
    if (menuBarPeer_) menuBarPeer_->detach();
    widget_->detach();
    // A window still shown modally within this one keeps its own life.
    for (auto* child : widget_->findChildren<WindowWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setParent(nullptr, child->windowFlags());
    }
    widget_->hide();
    widget_->deleteLater();
}

WindowPeer* WindowPeer::of(const tk::Window& window) { return dynamic_cast<WindowPeer*>(window.peer()); }

WindowPeer* WindowPeer::front() {
    if (!tk::Application::exists()) return nullptr;
    const tk::Window* window = tk::Application::current().frontWindow();
    return window ? of(*window) : nullptr;
}

int WindowPeer::menuBarHeight() const { return menuBarPeer_ ? menuBarPeer_->bar().sizeHint().height() : 0; }

void WindowPeer::update() {
    if (!widget_) return;
    widget_->setWindowTitle(toQString(window_.title()));
    const QColor background =
        window_.hasBackColor() ? toQColor(window_.backColor()) : QGuiApplication::palette().color(QPalette::Window);
    if (widget_->content().palette().color(QPalette::Window) != background) {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Window, background);
        widget_->content().setPalette(palette);
    }
    createMissingControlPeers();
    applyStacking();
    geometryLater_.start();
    if (shown_) setShown(window_.visible() && !window_.isClosed());
}

// A window that shows while the program waits on another leaves the
// keyboard where it is: it asks neither Qt nor the window manager for it
// (on X its user time is 0, so the window manager does not focus it).
void WindowPeer::setShown(bool shown) {
    if (shown && widget_->isHidden()) {
        const WindowPeer* waited = waitedOn();
        widget_->setAttribute(Qt::WA_ShowWithoutActivating, waited && waited != this);
    }
    widget_->setVisible(shown);
}

// Controls added after the window opened get their peers here.
void WindowPeer::createMissingControlPeers() {
    for (const auto& control : window_.controls()) {
        if (control->peer()) continue;
        if (auto* peer = createControlPeer(*control, widget_->content())) peer->update();
    }
}

// Later controls lie in front of earlier ones; raise only when the order
// on screen differs, as raising repaints.
void WindowPeer::applyStacking() {
    std::vector<QWidget*> wanted;
    for (tk::Control* control : window_.stacking()) {
        if (auto* peer = dynamic_cast<ControlPeerBase*>(control->peer())) wanted.push_back(&peer->widget());
    }
    std::vector<QWidget*> shown;
    for (QObject* child : widget_->content().children()) {
        if (std::find(wanted.begin(), wanted.end(), child) != wanted.end()) shown.push_back(static_cast<QWidget*>(child));
    }
    if (shown == wanted) return;
    for (QWidget* widget : wanted) widget->raise();
}

void WindowPeer::applyGeometry() {
    if (!widget_) return;
    const int bar = menuBarHeight();
    const QSize size(window_.width(), window_.height() + bar);
    widget_->setFixedSize(size);
    if (menuBarPeer_) menuBarPeer_->bar().setGeometry(0, 0, size.width(), bar);
    widget_->content().setGeometry(0, bar, window_.width(), window_.height());
    if (!window_.placed()) return;
    const QPoint position(window_.left(), window_.top());
    if (position == widget_->geometry().topLeft()) return;
    requestedPosition_ = position;
    widget_->setGeometry(QRect(position, size));
}

// The user (or the window manager) moved the window: the model keeps its
// position, which the settings store.
void WindowPeer::writeBackPosition() {
    if (!widget_ || !shown_ || !widget_->isVisible()) return;
    const QPoint position = widget_->geometry().topLeft();
    if (position == requestedPosition_) return;
    requestedPosition_ = position;
    if (window_.placed() && position == QPoint(window_.left(), window_.top())) return;
    tk::Window& window = window_;
    dispatch([&window, position] {
        window.setLeft(position.x());
        window.setTop(position.y());
    });
}

// A sheet belongs to a window and keeps the player out of it until it
// closes, without holding up the program.
void WindowPeer::attachSheet() {
    if (window_.frame() != tk::Window::Frame::Sheet || widget_->parentWidget()) return;
    const tk::Window* owner = window_.sheetParent();
    const WindowPeer* parent = owner ? of(*owner) : nullptr;
    if (!parent || !parent->widget_) return;
    widget_->setParent(parent->widget_, widget_->windowFlags());
    // Qt lets the modal window shown last block the others over the same
    // window, so a sheet shown while the program waits on another window
    // would shut that one out; it waits itself, kept out of reach with its
    // window by the wait, and takes its hold once the wait is over.
    const WindowPeer* waited = waitedOn();
    if (waited && waited != this) holdAfterWait_ = true;
    else widget_->setWindowModality(Qt::WindowModal);
}

void WindowPeer::firstShow() {
    if (!widget_ || shown_ || window_.isClosed()) return;
    attachSheet();
    shown_ = true;
    applyGeometry();
    if (!window_.placed()) {
        // Centred over the window a sheet belongs to, else on the main
        // screen; from now on the model knows where.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QWidget* over = widget_->parentWidget();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        QPoint position = screen ? centredOn(area, widget_->size()) : QPoint();
        if (over) {
            // Over its window, even where it is the wider one, but on the screen.
            const QRect parent = over->frameGeometry();
            position = parent.center() - QPoint(widget_->width() / 2, widget_->height() / 2);
            if (screen) {
                position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - widget_->width())));
                position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - widget_->height())));
            }
        }
        tk::Window& window = window_;
        dispatch([&window, position] {
            window.setLeft(position.x());
            window.setTop(position.y());
        });
        if (!widget_) return;
        applyGeometry();
    }
    update();
    // A window that has just appeared is already in front, unless the
    // program waits on another.
    if (!keepWaitedOnInFront()) widget_->activateWindow();
}

void WindowPeer::bringToFront() {
    if (!widget_ || !shown_ || !widget_->isVisible()) return;
    // A minimised window stays out of sight however high it is raised.
    if (widget_->isMinimized()) widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
    widget_->raise();
    if (!keepWaitedOnInFront()) widget_->activateWindow();
}

// The window the program waits on stays in front of this one, which has
// just shown or come forward: it is raised and made active again, unless a
// message box or the like is up over it. True when the program waits on
// another window.
bool WindowPeer::keepWaitedOnInFront() const {
    const WindowPeer* waited = waitedOn();
    if (!waited || waited == this) return false;
    QWidget* front = waited->shown_ ? waited->widget_.data() : nullptr;
    if (front && front->isVisible() && QApplication::activeModalWidget() == front) {
        front->raise();
        front->activateWindow();
    }
    return true;
}

WindowPeer* WindowPeer::waitedOn() {
    const tk::Window* window = tk::Application::exists() ? tk::Application::current().waitedOn() : nullptr;
    return window ? of(*window) : nullptr;
}

// Back to front, so the sheet in front in the model ends on top.
bool WindowPeer::holdDeferredSheets() {
    if (!tk::Application::exists() || tk::Application::current().waitedOn()) return false;
    const auto windows = tk::Application::current().windows();
    bool shownAgain = false;
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        WindowPeer* peer = of(**window);
        if (!peer || !peer->holdAfterWait_ || !peer->widget_) continue;
        peer->holdAfterWait_ = false;
        QWidget& sheet = *peer->widget_;
        const bool visible = sheet.isVisible();
        // Qt takes a new modality only from a hidden window.
        sheet.hide();
        sheet.setWindowModality(Qt::WindowModal);
        if (visible) peer->setShown(true);
        shownAgain = shownAgain || visible;
    }
    return shownAgain;
}

void WindowPeer::close() {
    if (!widget_) return;
    const bool wasActive = widget_->isActiveWindow();
    widget_->hide();
    if (widget_->parentWidget()) {
        widget_->setParent(nullptr, widget_->windowFlags());
        widget_->setWindowModality(Qt::NonModal);
    }
    emit widget_->closedByModel();
    // Closing the window the program waited on ends the wait.
    const bool sheetsShownAgain = holdDeferredSheets();
    // The game's next window in front takes the keys (and the menu
    // shortcuts), also where no window manager hands the focus on.
    if (wasActive || sheetsShownAgain) QTimer::singleShot(0, QCoreApplication::instance(), activateFrontWindow);
}

// The windows the program opened before this one and not shown yet (they
// show once the current event is over) show first, back to front, so the
// window waited on comes last, in front of them, and is the one the window
// manager gives the keyboard to.
void WindowPeer::showOthersOpenedBefore() {
    const auto windows = tk::Application::current().windows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        WindowPeer* peer = of(**window);
        if (peer && peer != this && !peer->shown_) peer->firstShow();
    }
}

void WindowPeer::showModalWithin(const WindowPeer* parent) {
    showOthersOpenedBefore();
    if (!widget_) return;
    widget_->hide();
    if (parent && parent->widget_) {
        widget_->setParent(parent->widget_, widget_->windowFlags());
        if (!window_.placed()) {
            const QRect over = parent->widget_->frameGeometry();
            requestedPosition_ = centredOn(over, QSize(window_.width(), window_.height() + menuBarHeight()));
            tk::Window& window = window_;
            window.setLeft(requestedPosition_.x());
            window.setTop(requestedPosition_.y());
        }
    }
    widget_->setWindowModality(Qt::WindowModal);
    shown_ = true;
    applyGeometry();
    widget_->show();
    widget_->activateWindow();
}

}  // namespace tavrell::qt
