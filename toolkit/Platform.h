// The boundary between the game and the machine it runs on.
//
// Everything the game needs from outside itself crosses here: message boxes
// and beeps, pictures and sounds, links, HTTP, the user's and the host's names,
// the date, random numbers, the two folders, the screens, the colour picker,
// the clipboard and modal windows. The Qt backend implements it for the real
// program; the tests pass a scripted implementation, so a whole game runs with
// no display, no sound card and no network, and every outside effect can be
// checked.
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Media.h"
#include "toolkit/Screens.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class Window;
class WindowPeer;

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const Date&, const Date&) = default;
};

// The most of a reply's body that any request reads: a longer body makes the
// request a failure, so nothing a server sends can grow without bound.
inline constexpr std::size_t kHttpReplyLimit = 64 * 1024;

// What came back from an HTTP request: a status and a body, or a failure.
struct HttpReply {
    bool failed = false;   // no reply at all: refused, timed out, closed, too large
    int status = 0;        // HTTP status code when not failed
    std::map<std::string, std::string> headers;
    std::string content;
};

// A request in flight. Destroying it cancels it; its callback never runs after.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual void beep() = 0;
    // Shows a modal message box with an Okay button and returns when it closes.
    virtual void messageBox(const std::string& text) = 0;

    // Opens a picture or sound file; null when it cannot be opened.
    virtual std::shared_ptr<Picture> openPicture(const std::filesystem::path& file) = 0;
    virtual std::shared_ptr<Sound> openSound(const std::filesystem::path& file) = 0;
    virtual void playSound(const Sound& sound) = 0;

    // Opens a web or mail address in the user's browser or mail program.
    virtual void openUrl(const std::string& url) = 0;

    // Starts a GET and returns at once; the reply arrives later through
    // `onReply`, on the event loop, exactly once unless the request is destroyed.
    virtual std::unique_ptr<HttpRequest> httpGet(const std::string& url,
                                                 std::function<void(const HttpReply&)> onReply) = 0;

    virtual std::string userName() = 0;   // empty when there is none
    virtual std::string hostName() = 0;   // the output of the `hostname` program, as printed
    virtual Date today() = 0;
    virtual double random() = 0;          // uniform in [0, 1)
    virtual std::string shortVersion() = 0;

    virtual std::filesystem::path resourceFolder() = 0;     // empty when there is none
    virtual std::filesystem::path preferencesFolder() = 0;

    // What each attached screen offers windows; empty when that is unknown.
    virtual std::vector<ScreenArea> screenAreas() = 0;

    // Shows the colour picker; nothing when the user cancels.
    virtual std::optional<Color> pickColor(const Color& initial, const std::string& prompt) = 0;

    // The text on the system's clipboard (empty when it holds none), and
    // putting text there: what the Edit menu's Cut, Copy and Paste use.
    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(const std::string& text) = 0;

    // Shows `dialog` modally within `parent` and returns once it has closed.
    virtual void runModal(Window& dialog, Window& parent) = 0;

    // Gives a window its on-screen form when it opens; null in tests.
    virtual std::unique_ptr<WindowPeer> createWindowPeer(Window& window) = 0;

    // Ends the event loop after the current event.
    virtual void quit() = 0;
};

}  // namespace tk
