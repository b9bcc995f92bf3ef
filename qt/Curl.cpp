// libcurl loaded at first use; see Curl.h.
#include "qt/Curl.h"

#include <QLibrary>
#include <QString>

#include <memory>

namespace tavrell::qt {

namespace {

template <class Function>
bool resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

std::unique_ptr<const Curl> load() {
    // The soname libcurl4 installs. The library is never unloaded: a lookup
    // thread that a dropped transfer left to end on its own may still be
    // running its code.
    QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load()) return nullptr;
    auto curl = std::make_unique<Curl>();
    const bool complete =
        resolve(library, "curl_global_init", curl->globalInit) && resolve(library, "curl_easy_init", curl->easyInit) &&
        resolve(library, "curl_easy_setopt", curl->easySetopt) &&
        resolve(library, "curl_easy_getinfo", curl->easyGetinfo) &&
        resolve(library, "curl_easy_nextheader", curl->easyNextheader) &&
        resolve(library, "curl_easy_cleanup", curl->easyCleanup) &&
        resolve(library, "curl_multi_init", curl->multiInit) &&
        resolve(library, "curl_multi_setopt", curl->multiSetopt) &&
        resolve(library, "curl_multi_add_handle", curl->multiAddHandle) &&
        resolve(library, "curl_multi_remove_handle", curl->multiRemoveHandle) &&
        resolve(library, "curl_multi_socket_action", curl->multiSocketAction) &&
        resolve(library, "curl_multi_info_read", curl->multiInfoRead) &&
        resolve(library, "curl_multi_cleanup", curl->multiCleanup);
    // Once for the whole run, before the first handle, as curl asks.
    if (!complete || curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return curl;
}

}  // namespace

const Curl* loadCurl() {
    static const std::unique_ptr<const Curl> curl = load();
    return curl.get();
}

}  // namespace tavrell::qt
