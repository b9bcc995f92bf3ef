// An open file's descriptor, closed when its holder goes: for the few places
// that must open files with POSIX calls (to check the very thing that was
// opened, or to hold the system's lock on it).
#pragma once

#include <unistd.h>

#include <utility>

namespace tk {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    // Takes over `fd`, closing what it held before.
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Hands the descriptor on, open.
    int release() { return std::exchange(fd_, -1); }
    // Closes now, for a caller that must know whether the close succeeded.
    bool close() { return ::close(release()) == 0; }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace tk
