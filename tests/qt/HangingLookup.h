// A name server that never answers, for one host name, in this process.
//
// The test program defines getaddrinfo itself, and exports it, so every
// lookup in the process comes here first, those of the libcurl loaded at run
// time included; all but the held host's go on to the C library. While a
// HangingLookup is alive, a lookup of its host waits until the object goes
// (or, so that a fault cannot hang the tests, until `most` has passed), then
// finds nothing.
#pragma once

#include <chrono>
#include <string>

namespace tavrell::test {

class HangingLookup {
public:
    static constexpr std::chrono::seconds most{8};

    explicit HangingLookup(std::string host);
    // Lets every waiting lookup of the host end, and waits until they have.
    ~HangingLookup();
    HangingLookup(const HangingLookup&) = delete;
    HangingLookup& operator=(const HangingLookup&) = delete;

    // How many lookups of the host are waiting now.
    int waiting() const;
};

}  // namespace tavrell::test
