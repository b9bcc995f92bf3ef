// A test's thread without root's overrides of files; see AsAPlayer.h.
#include "tests/support/AsAPlayer.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace tavrell::test {

// A process that is not root never had the overrides, so the guard counts as in force with nothing
// to restore. If capget fails, inForce_ stays false and nothing changes.
AsAPlayer::AsAPlayer() {
    if (::geteuid() != 0) {
        inForce_ = true;
        return;
    }
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(saved_), std::end(saved_), std::begin(reduced));
    // Only the effective set is cleared; the permitted set keeps these capabilities, which lets
    // the destructor's capset bring them back.
    for (const int capability : rootsFileOverrides) {
        reduced[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    }
    inForce_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    // dropped_ tells the destructor that saved_ must be restored.
    dropped_ = inForce_;
}

AsAPlayer::~AsAPlayer() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
}

}  // namespace tavrell::test
