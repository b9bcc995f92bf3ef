// A platform for tests: records what the game shows, plays, opens and asks
// for, answers from a script, and keeps its folders in a temporary directory.
//
// `log` is a transcript of outside effects in order ("beep", "message: ...",
// "sound: dealcard.mp3 100", "url: ...", "get: ...", "modal: <title>"), so a
// test can check a whole round as a short list.
#pragma once

#include "toolkit/Platform.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tavrell::test {

class ScriptedPlatform : public tk::Platform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform() override;

    // Recorded.
    std::vector<std::string> log;
    std::vector<std::string> messages;
    int beeps = 0;
    std::vector<std::string> urls;
    struct PlayedSound {
        std::string file;
        int volume;
    };
    std::vector<PlayedSound> sounds;
    std::map<std::string, int> opens;   // file name -> how often opened
    int quits = 0;

    struct Request {
        std::string url;
        std::function<void(const tk::HttpReply&)> onReply;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Request>> requests;
    // Answers request i (the callback runs as the event loop would run it).
    void reply(std::size_t i, const tk::HttpReply& reply);

    // Scripted answers.
    std::string user = "Test Player";
    std::string host = "testhost\n";
    tk::Date date{2026, 12, 14};
    std::string version = "1.0.0";
    std::optional<tk::Color> colorAnswer;
    std::string clipboard;
    // The screens windows may use: one laptop screen unless a test attaches
    // others (or none, for a machine that cannot tell).
    std::vector<tk::ScreenArea> screens{{0, 0, 1280, 800}};
    // Random numbers served first; after them a fixed sequence.
    std::deque<double> randoms;
    // Stacks the shoe: the next draws give these cards (1 to 52).
    void queueCards(std::initializer_list<int> cards);
    // Answers ShowModalWithin: must close the dialog, or the test fails.
    std::function<void(tk::Window& dialog, tk::Window& parent)> onModal;
    // Runs after a message box is recorded, as if the user read it.
    std::function<void(const std::string& text)> onMessage;

    std::filesystem::path root() const { return root_; }
    std::filesystem::path resources;     // empty: no resource folder
    std::filesystem::path preferences;
    // Points the resource folder at the program's own pictures and sounds.
    void useProgramResources();

    // tk::Platform
    void beep() override;
    void messageBox(const std::string& text) override;
    std::shared_ptr<tk::Picture> openPicture(const std::filesystem::path& file) override;
    std::shared_ptr<tk::Sound> openSound(const std::filesystem::path& file) override;
    void playSound(const tk::Sound& sound) override;
    void openUrl(const std::string& url) override;
    std::unique_ptr<tk::HttpRequest> httpGet(const std::string& url,
                                             std::function<void(const tk::HttpReply&)> onReply) override;
    std::string userName() override { return user; }
    std::string hostName() override { return host; }
    tk::Date today() override { return date; }
    double random() override;
    std::string shortVersion() override { return version; }
    std::filesystem::path resourceFolder() override { return resources; }
    std::filesystem::path preferencesFolder() override { return preferences; }
    std::vector<tk::ScreenArea> screenAreas() override { return screens; }
    std::optional<tk::Color> pickColor(const tk::Color& initial, const std::string& prompt) override;
    std::string clipboardText() override { return clipboard; }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    void runModal(tk::Window& dialog, tk::Window& parent) override;
    std::unique_ptr<tk::WindowPeer> createWindowPeer(tk::Window&) override { return nullptr; }
    void quit() override { ++quits; log.push_back("quit"); }

private:
    std::filesystem::path root_;
    unsigned long long seed_ = 12345;
};

}  // namespace tavrell::test
