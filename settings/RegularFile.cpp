// Regular files of the preferences folder, read and replaced with POSIX calls:
// the type of what stands at a name has to be checked on the very thing that
// is opened, which the standard streams cannot do.
#include "settings/RegularFile.h"

#include "toolkit/Descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

namespace tavrell {

namespace {

using tk::Descriptor;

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

// Reads what is left in the descriptor a piece at a time and hands each
// piece to `take`. False on a read error, or as soon as `take` says false.
template <class Take>
bool readPieces(int fd, Take take) {
    std::array<char, 64 * 1024> buffer{};
    while (true) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (count == 0) return true;
        if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(count)))) return false;
    }
}

// What stands at a name, opened for reading when it is a regular file.
enum class Opening { Opened, Absent, NotRegular, Failed };

// Opens the regular file at `file` (links followed) into `fd`, never
// waiting. The type is looked at before opening, so that no device is ever
// opened, and again on what was opened, in case the name changed hands
// meanwhile; `status` then describes the open file.
Opening openRegularFile(const std::filesystem::path& file, Descriptor& fd, struct stat& status) {
    if (::stat(file.c_str(), &status) != 0) return errno == ENOENT ? Opening::Absent : Opening::Failed;
    if (!isRegular(status)) return Opening::NotRegular;
    fd.reset(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd || ::fstat(fd.get(), &status) != 0 || !isRegular(status)) return Opening::Failed;
    return Opening::Opened;
}

// Where the file's contents live: the name itself, or the end of the chain
// of links it starts (which may not exist yet). Nothing for a chain that
// goes round in a circle or cannot be read.
std::optional<std::filesystem::path> followLinks(const std::filesystem::path& file) {
    constexpr int mostLinks = 40;   // as many as the system itself follows
    std::filesystem::path at = file;
    for (int links = 0; links <= mostLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error))) return at;
        const auto next = std::filesystem::read_symlink(at, error);
        if (error) return std::nullopt;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return std::nullopt;
}

// Makes a rename in the folder last. A file system that cannot flush a
// folder has nothing to flush, so a failure here changes nothing.
void flushFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

}  // namespace

Presence presenceOf(const std::filesystem::path& file) {
    struct stat status{};
    if (::stat(file.c_str(), &status) == 0) return Presence::Present;
    // A file on the way that is no folder holds no files either.
    return errno == ENOENT || errno == ENOTDIR ? Presence::Absent : Presence::CannotLook;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::uintmax_t limit) {
    Descriptor fd;
    struct stat status{};
    if (openRegularFile(file, fd, status) != Opening::Opened) return std::nullopt;
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return std::nullopt;

    std::string bytes;
    const bool whole = readPieces(fd.get(), [&](std::string_view piece) {
        bytes += piece;
        // A file still growing while it is read is held to the limit too.
        return bytes.size() <= limit;
    });
    if (!whole) return std::nullopt;
    return bytes;
}

bool replaceRegularFile(const std::filesystem::path& file, std::string_view bytes) {
    const auto target = followLinks(file);
    if (!target) return false;
    struct stat status{};
    const bool replacing = ::stat(target->c_str(), &status) == 0;
    if (replacing && !isRegular(status)) return false;
    const mode_t mode = status.st_mode & 07777;

    std::filesystem::path temporary = *target;
    temporary += ".tmp";
    std::error_code ignored;
    {
        // The temporary name is ours: whatever stands there (left by a save
        // that was cut short, or put there) goes, and the file is made new,
        // so nothing that is already there is ever written into. A hard link
        // at that name would otherwise get the settings written over
        // whatever other file it shares. A folder there cannot go, and the
        // save fails.
        ::unlink(temporary.c_str());
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!fd) return false;
        // The bytes are on the disk before the name points at them, or a
        // power cut could leave the name on an empty file.
        if ((replacing && ::fchmod(fd.get(), mode) != 0) || !writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 ||
            !fd.close()) {
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    if (::rename(temporary.c_str(), target->c_str()) != 0) {
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    flushFolder(target->parent_path());
    return true;
}

Keeping keepCopyBeside(const std::filesystem::path& file, std::string_view suffix, int mostCopies) {
    Descriptor from;
    struct stat status{};
    switch (openRegularFile(file, from, status)) {
    case Opening::Opened: break;
    case Opening::Absent:
    case Opening::NotRegular: return Keeping::NothingThere;
    case Opening::Failed: return Keeping::Failed;
    }
    // The copy is as private as the file was, and its owner can always read it.
    const mode_t mode = (status.st_mode & 0777) | S_IRUSR | S_IWUSR;

    for (int number = 1; number <= mostCopies; ++number) {
        std::filesystem::path copy = file;
        copy += suffix;
        if (number > 1) {
            copy += "-";
            copy += std::to_string(number);
        }
        Descriptor to(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!to) {
            if (errno == EEXIST) continue;
            return Keeping::Failed;
        }
        const bool copied =
            readPieces(from.get(), [&](std::string_view piece) { return writeAll(to.get(), piece); });
        if (!copied || ::fsync(to.get()) != 0 || !to.close()) {
            std::error_code ignored;
            std::filesystem::remove(copy, ignored);
            return Keeping::Failed;
        }
        flushFolder(copy.parent_path());
        return Keeping::Kept;
    }
    return Keeping::Failed;
}

}  // namespace tavrell
