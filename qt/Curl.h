// libcurl, loaded by the first transfer that needs it.
//
// Most runs never check for updates, and libcurl with the libraries it brings
// (TLS, Kerberos, LDAP, SSH and more) would cost every start several
// megabytes. So the program is not linked to it: only the types come from
// curl's header, and the few functions the transfer calls are looked up in
// the shared library by its soname, which the system's loader finds wherever
// the program itself lives.
#pragma once

#include <curl/curl.h>
#include <curl/header.h>

namespace tavrell::qt {

struct Curl {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_nextheader) easyNextheader;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_setopt) multiSetopt;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_socket_action) multiSocketAction;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_cleanup) multiCleanup;
};

// The library, set up for use; null when it cannot be loaded, lacks one of
// the functions or fails to set itself up. Tried once in a run.
const Curl* loadCurl();

}  // namespace tavrell::qt
