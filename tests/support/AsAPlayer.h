// Root opens, writes and changes any file whatever its owner and mode say.
// While an AsAPlayer lives, the thread that made it, and every thread it
// starts meanwhile, gives up the capabilities that let it
// (rootsFileOverrides), so that a file's
// owner and mode bind it as they bind a player's game; they come back at
// the end. Not in force when they cannot be given up; a process that is not
// root never had them.
#pragma once

#include <linux/capability.h>

namespace tavrell::test {

// What lets root past a file's owner and mode.
inline constexpr int rootsFileOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

class AsAPlayer {
public:
    AsAPlayer();
    ~AsAPlayer();
    AsAPlayer(const AsAPlayer&) = delete;
    AsAPlayer& operator=(const AsAPlayer&) = delete;

    bool inForce() const { return inForce_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
    bool inForce_ = false;
    bool dropped_ = false;
};

}  // namespace tavrell::test
