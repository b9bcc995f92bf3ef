// Reads the maker's update document and decides what an update check found:
// whether the document names a newer version than the running one, and which
// page the update window's Download button may open.
//
// This is the part of the check that looks at what the server sent. It knows
// nothing of sockets or windows: the HTTP transport hands it the status and
// the body of the reply, raises the result code it gets back, and gives the
// product page to the update window when the code says a newer version exists.
// Whatever the server sends, every function here returns in time linear in the
// reply and never reads outside it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrell {

// The update-check result code, raised once per check by the socket's
// Finished event. The numbers are the ones the reporting handler tests.
enum class UpdateCheckCode : int {
    NotNewer = 0,      // the document names no version newer than the running one
    EmptyAddress = 1,  // the check was started without an address
    SocketError = 2,   // the request failed, timed out or its reply grew past the cap
    NotADocument = 3,  // HTTP status 404, or the reply holds no XML declaration
    NoVersion = 4,     // no version key in the document, or no string after it
    NewerVersion = 5,  // the document names a newer version
};

// The longest product page address Download will open; a longer one is
// replaced by the home page.
inline constexpr std::size_t kProductPageLimit = 2 * 1024;

struct UpdateCheckOutcome {
    UpdateCheckCode code = UpdateCheckCode::NotNewer;
    // The page Download opens: the document's product page when it is one a
    // browser may safely be sent to, otherwise the home page. Set whenever the
    // document's version was read (codes NotNewer and NewerVersion), else empty.
    std::string productPage;
    // The document's version text exactly as it stands, under the same rule.
    std::string newVersion;
};

// Decides a check from its reply: the HTTP status, the body as received, the
// program's own short version text and the home page address (which stands in
// for a missing or unusable product page). Never returns EmptyAddress; the
// transport raises that before any request goes out.
UpdateCheckOutcome decideUpdate(int status, std::string_view body, std::string_view runningVersion,
                                std::string_view homePage);

// Orders two version texts as texts, not as numbers: byte by byte in character
// code order with ASCII letter case ignored, a text that is a prefix of the
// other first. So "2.10" sorts before "2.9" and "2.9.1" after "2.9".
// Returns -1, 0 or 1.
int compareVersionTexts(std::string_view left, std::string_view right);

// True when the address may be handed to the browser as the product page: an
// absolute http or https address with a host, no blanks or control characters,
// at most kProductPageLimit bytes long.
bool isOpenableProductPage(std::string_view address);

}  // namespace tavrell
