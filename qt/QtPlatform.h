// The game's platform on Qt: message boxes, pictures and sounds, links,
// HTTP, the user's and the host's names, the date, random numbers, the two
// folders, the screens, the colour picker, modal windows and the windows'
// on-screen form.
#pragma once

#include "toolkit/Platform.h"

#include <QObject>

#include <memory>
#include <random>

namespace tavrell::qt {

class QtPlatform : public tk::Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    void beep() override;
    // Shows the box, or, once nobody answers, tells the text on standard
    // error instead.
    void messageBox(const std::string& text) final;
    std::shared_ptr<tk::Picture> openPicture(const std::filesystem::path& file) override;
    std::shared_ptr<tk::Sound> openSound(const std::filesystem::path& file) override;
    void playSound(const tk::Sound& sound) override;
    void openUrl(const std::string& url) override;
    std::unique_ptr<tk::HttpRequest> httpGet(const std::string& url,
                                             std::function<void(const tk::HttpReply&)> onReply) override;
    std::string userName() override;
    std::string hostName() override;
    tk::Date today() override;
    double random() override;
    std::string shortVersion() override;
    std::filesystem::path resourceFolder() override;
    std::filesystem::path preferencesFolder() override;
    std::vector<tk::ScreenArea> screenAreas() override;
    std::optional<tk::Color> pickColor(const tk::Color& initial, const std::string& prompt) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string& text) override;
    void runModal(tk::Window& dialog, tk::Window& parent) override;
    std::unique_ptr<tk::WindowPeer> createWindowPeer(tk::Window& window) override;
    void quit() override;

    // From now on nobody answers a message box: the system or the desktop
    // session has asked the game to end, and at a shutdown a box that waits
    // would only hold the machine up until the game is killed.
    void stopAsking() { attended_ = false; }
    // Whether a message was told on standard error since then: something
    // went wrong that nobody saw.
    bool toldUnattended() const { return toldUnattended_; }

    // The data folder for a program in `programFolder`: Resources/ beside it
    // (the build tree), else share/tavrell/ beside it (an install); empty
    // when there is neither.
    static std::filesystem::path resourceFolderBeside(const std::filesystem::path& programFolder);

    // How long `hostname` may take before it counts as having printed nothing.
    static constexpr int hostNameTimeLimitMilliseconds = 2000;

protected:
    // A modal box with the text and OK; returns once it is answered.
    virtual void showMessageBox(const std::string& text);

private:
    // Parent of the sound players' Qt objects.
    QObject sounds_;
    std::mt19937_64 random_;
    bool attended_ = true;
    bool toldUnattended_ = false;
};

}  // namespace tavrell::qt
