// The lookup that hangs; see HangingLookup.h.
#include "tests/qt/HangingLookup.h"

#include <dlfcn.h>
#include <netdb.h>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace tavrell::test {

namespace {

// Shared with lookups on curl's threads, which may outlive the object that
// made them wait, so it is never destroyed.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> host;   // while a HangingLookup is alive
    int waiting = 0;
};

Gate& gate() {
    static auto* const gate = new Gate;
    return *gate;
}

// True when `name` is the held host, once its wait is over.
bool hungUp(const char* name) {
    Gate& g = gate();
    std::unique_lock lock(g.mutex);
    if (g.host != name) return false;
    ++g.waiting;
    g.changed.wait_for(lock, HangingLookup::most, [&] { return g.host != name; });
    --g.waiting;
    g.changed.notify_all();
    return true;
}

}  // namespace

HangingLookup::HangingLookup(std::string host) {
    Gate& g = gate();
    const std::lock_guard lock(g.mutex);
    g.host = std::move(host);
}

HangingLookup::~HangingLookup() {
    Gate& g = gate();
    std::unique_lock lock(g.mutex);
    g.host.reset();
    g.changed.notify_all();
    g.changed.wait_for(lock, most, [&] { return g.waiting == 0; });
}

int HangingLookup::waiting() const {
    Gate& g = gate();
    const std::lock_guard lock(g.mutex);
    return g.waiting;
}

}  // namespace tavrell::test

// Every lookup in the test program passes here first.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && tavrell::test::hungUp(node)) return EAI_NONAME;
    return next(node, service, hints, found);
}
