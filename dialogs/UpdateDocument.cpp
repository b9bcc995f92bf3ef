// Reads the maker's update document and decides what an update check found.
//
// The document is not parsed as XML: the check looks for a few marker texts
// in order, the way the document format has always been read, so a document
// that some XML parser would reject still works as long as the markers are
// there. Every search is a bounded std::string_view::find.
#include "dialogs/UpdateDocument.h"

#include <algorithm>
#include <optional>

#include "toolkit/Platform.h"
#include "toolkit/Text.h"

namespace tavrell {

namespace {

constexpr std::string_view kXmlDeclaration = "<?xml";
constexpr std::string_view kVersionKey = ">productVersion<";
constexpr std::string_view kProductPageKey = ">productPageURL<";
constexpr std::string_view kStringOpen = "<string>";

// The text of the first "<string>" element at or after `from`, up to the next
// "<". A "<string>" that nothing follows with "<" only happens in a document
// cut short, so it counts as no string at all rather than as a version or an
// address made of whatever the truncated reply happened to end with.
std::optional<std::string_view> stringAtOrAfter(std::string_view text, std::size_t from) {
    const auto open = text.find(kStringOpen, from);
    if (open == std::string_view::npos) return std::nullopt;
    const auto start = open + kStringOpen.size();
    const auto end = text.find('<', start);
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(start, end - start);
}

// The string that follows the first occurrence of `key`, if any.
std::optional<std::string_view> valueOfKey(std::string_view document, std::string_view key) {
    const auto at = document.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return stringAtOrAfter(document, at);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && tk::equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// A byte of a version text as it orders: letters by their lower case, and
// bytes above 127 after every ASCII character.
unsigned char foldedCase(char c) { return static_cast<unsigned char>(tk::asciiLower(c)); }

// What follows "http://" or "https://", or nothing for any other scheme.
std::optional<std::string_view> afterWebScheme(std::string_view address) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (startsWithIgnoringCase(address, scheme)) return address.substr(scheme.size());
    }
    return std::nullopt;
}

bool isDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The authority part of an address is [user@]host[:port], the host possibly a
// bracketed IPv6 literal. It names a host when the host part is not empty and
// any port is a number.
bool namesHost(std::string_view authority) {
    const auto at = authority.rfind('@');
    const auto hostAndPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::size_t hostEnd = 0;
    if (hostAndPort.starts_with('[')) {
        const auto close = hostAndPort.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        hostEnd = close + 1;
    } else {
        hostEnd = std::min(hostAndPort.find(':'), hostAndPort.size());
        if (hostEnd == 0) return false;
    }
    const auto port = hostAndPort.substr(hostEnd);
    return port.empty() || (port.starts_with(':') && isDigits(port.substr(1)));
}

bool isBlankOrControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
}

// The document's product page when the browser may be sent there, else the
// home page: the server decides only which of the maker's pages opens, never
// which program or local file does.
std::string chooseProductPage(std::optional<std::string_view> documentPage, std::string_view homePage) {
    if (documentPage && isOpenableProductPage(*documentPage)) return std::string(*documentPage);
    return std::string(homePage);
}

}  // namespace

int compareVersionTexts(std::string_view left, std::string_view right) {
    const auto common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto a = foldedCase(left[i]);
        const auto b = foldedCase(right[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

bool isOpenableProductPage(std::string_view address) {
    if (address.size() > kProductPageLimit) return false;
    if (std::any_of(address.begin(), address.end(), isBlankOrControl)) return false;
    const auto rest = afterWebScheme(address);
    if (!rest) return false;
    return namesHost(rest->substr(0, rest->find_first_of("/?#")));
}

UpdateCheckOutcome decideUpdate(int status, std::string_view body, std::string_view runningVersion,
                                std::string_view homePage) {
    // The transport fails a longer reply already; saying so here too keeps the
    // limit whichever side sees it first.
    if (body.size() > tk::kHttpReplyLimit) return {UpdateCheckCode::SocketError, {}, {}};
    if (status == 404) return {UpdateCheckCode::NotADocument, {}, {}};

    const auto declaration = body.find(kXmlDeclaration);
    if (declaration == std::string_view::npos) return {UpdateCheckCode::NotADocument, {}, {}};
    // Whatever precedes the declaration (a stray byte-order mark, server noise)
    // takes no part in the search for the keys.
    const auto document = body.substr(declaration);

    const auto version = valueOfKey(document, kVersionKey);
    if (!version) return {UpdateCheckCode::NoVersion, {}, {}};

    const auto code =
        compareVersionTexts(*version, runningVersion) > 0 ? UpdateCheckCode::NewerVersion : UpdateCheckCode::NotNewer;
    return {code, chooseProductPage(valueOfKey(document, kProductPageKey), homePage), std::string(*version)};
}

}  // namespace tavrell
