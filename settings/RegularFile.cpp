// Regular files of the preferences folder, read and replaced with POSIX calls:
// the type of what stands at a name has to be checked on the very thing that
// is opened, which the standard streams cannot do.
#include "settings/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace tavrell {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, for a caller that must know whether the close succeeded.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool isRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t limit) {
    // The type is looked at before opening, so that no device is ever opened,
    // and again on what was opened, in case the name changed hands meanwhile.
    struct stat status{};
    if (::stat(file.c_str(), &status) != 0 || !isRegular(status)) return std::nullopt;
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd || ::fstat(fd.get(), &status) != 0 || !isRegular(status)) return std::nullopt;
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return std::nullopt;

    std::string bytes;
    std::array<char, 64 * 1024> buffer{};
    while (true) {
        const ssize_t count = ::read(fd.get(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (count == 0) return bytes;
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
        // A file still growing while it is read is held to the limit too.
        if (bytes.size() > limit) return std::nullopt;
    }
}

bool replaceRegularFile(const std::filesystem::path& file, std::string_view bytes) {
    struct stat status{};
    if (::stat(file.c_str(), &status) == 0 && !isRegular(status)) return false;

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::error_code ignored;
    {
        // Whatever else stands at the temporary name is neither written into
        // nor waited on (a pipe without a reader fails at once here).
        Descriptor fd(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!fd || ::fstat(fd.get(), &status) != 0 || !isRegular(status)) return false;
        if (!writeAll(fd.get(), bytes) || !fd.close()) {
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace tavrell
