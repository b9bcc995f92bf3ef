// The game's platform on Qt; see QtPlatform.h.
#include "qt/QtPlatform.h"

#include "qt/EventDispatch.h"
#include "qt/HttpTransfer.h"
#include "qt/PictureImage.h"
#include "qt/SoundPlayer.h"
#include "qt/Style.h"
#include "qt/WindowPeer.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <vector>

namespace tavrell::qt {

namespace {

QWidget* frontWidget() {
    const WindowPeer* peer = WindowPeer::front();
    return peer ? &peer->widget() : nullptr;
}

std::filesystem::path toPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

}  // namespace

QtPlatform::QtPlatform() : random_(std::random_device{}()) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::messageBox(const std::string& text) {
    if (attended_) {
        showMessageBox(text);
        return;
    }
    std::cerr << "tavrell: " << displayText(text).toStdString() << '\n';
    toldUnattended_ = true;
}

void QtPlatform::showMessageBox(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), displayText(text), QMessageBox::Ok,
                    frontWidget());
    box.setTextFormat(Qt::PlainText);
    {
        const QtDialogScope nested(box);
        box.exec();
    }
    rethrowEscapedException();
}

std::shared_ptr<tk::Picture> QtPlatform::openPicture(const std::filesystem::path& file) { return loadPicture(file); }

std::shared_ptr<tk::Sound> QtPlatform::openSound(const std::filesystem::path& file) {
    const QString name = QFile::decodeName(file.c_str());
    const QFileInfo info(name);
    if (!info.isFile() || !info.isReadable()) return nullptr;
    return std::make_shared<tk::Sound>(file, std::shared_ptr<void>(std::make_shared<SoundPlayer>(name, sounds_)));
}

void QtPlatform::playSound(const tk::Sound& sound) {
    if (auto* player = static_cast<SoundPlayer*>(sound.native().get())) player->play(sound.volume());
}

// Only web and mail addresses are handed on; anything else (a file, a
// program's own scheme) is not this game's to open.
void QtPlatform::openUrl(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid()) return;
    const QString scheme = address.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") && scheme != QStringLiteral("mailto")) return;
    QDesktopServices::openUrl(address);
}

std::unique_ptr<tk::HttpRequest> QtPlatform::httpGet(const std::string& url,
                                                     std::function<void(const tk::HttpReply&)> onReply) {
    return std::make_unique<HttpTransfer>(url, std::move(onReply));
}

// The full name from the user database, up to its first comma (the rest
// holds office and telephone), else the login name.
std::string QtPlatform::userName() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || !found) return {};
    std::string fullName = found->pw_gecos ? found->pw_gecos : "";
    fullName = fullName.substr(0, fullName.find(','));
    if (!fullName.empty()) return fullName;
    return found->pw_name ? found->pw_name : "";
}

// Runs the program itself, no shell, and gives up after a short while.
std::string QtPlatform::hostName() {
    QProcess process;
    process.setProgram(QStringLiteral("hostname"));
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForFinished(hostNameTimeLimitMilliseconds)) {
        process.kill();
        process.waitForFinished(hostNameTimeLimitMilliseconds);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
}

tk::Date QtPlatform::today() {
    const QDate date = QDate::currentDate();
    return tk::Date{date.year(), date.month(), date.day()};
}

// 53 random bits over 2^53: every value in [0, 1), never 1.
double QtPlatform::random() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

std::string QtPlatform::shortVersion() { return TAVRELL_SHORT_VERSION; }

std::filesystem::path QtPlatform::resourceFolder() {
    return resourceFolderBeside(toPath(QCoreApplication::applicationDirPath()));
}

std::filesystem::path QtPlatform::resourceFolderBeside(const std::filesystem::path& programFolder) {
    const std::filesystem::path prefix = programFolder.parent_path();
    for (const auto& folder : {prefix / "Resources", prefix / "share" / "tavrell"}) {
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) return folder;
    }
    return {};
}

std::filesystem::path QtPlatform::preferencesFolder() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

std::vector<tk::ScreenArea> QtPlatform::screenAreas() {
    std::vector<tk::ScreenArea> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    return areas;
}

std::optional<tk::Color> QtPlatform::pickColor(const tk::Color& initial, const std::string& prompt) {
    QColorDialog dialog(toQColor(initial), frontWidget());
    if (!prompt.empty()) dialog.setWindowTitle(toQString(prompt));
    {
        const QtDialogScope nested(dialog);
        dialog.exec();
    }
    rethrowEscapedException();
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return std::nullopt;
    return toColor(chosen);
}

std::string QtPlatform::clipboardText() { return QApplication::clipboard()->text().toStdString(); }

void QtPlatform::setClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

// The dialog blocks its parent only; timers and other windows go on. The
// closed dialog is not released while this loop runs (EventScope), so
// it can be asked whether it has closed.
void QtPlatform::runModal(tk::Window& dialog, tk::Window& parent) {
    WindowPeer* dialogPeer = WindowPeer::of(dialog);
    if (!dialogPeer || dialog.isClosed()) return;
    const EventScope nested;
    QEventLoop loop;
    QObject::connect(&dialogPeer->widget(), &WindowWidget::closedByModel, &loop, &QEventLoop::quit);
    dialogPeer->showModalWithin(WindowPeer::of(parent));
    if (!dialog.isClosed()) loop.exec();
    rethrowEscapedException();
}

std::unique_ptr<tk::WindowPeer> QtPlatform::createWindowPeer(tk::Window& window) {
    return std::make_unique<WindowPeer>(window);
}

// Ends the loop once the current event is over. QCoreApplication::exit
// rather than quit(): quit() first closes every window through its close
// box, which would run the game's close handlers a second time.
void QtPlatform::quit() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace tavrell::qt
