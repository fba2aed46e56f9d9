#include "cli/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/removal_on_signal.h"

namespace gifimage::cli {

namespace {

// Where the new file finally goes: through a symbolic link to the file it names, so that the
// link stays a link.
std::filesystem::path TargetOf(const std::string& out) {
    std::error_code error;
    if (std::filesystem::is_symlink(out, error)) {
        const auto target = std::filesystem::weakly_canonical(out, error);
        if (!error)
            return target;
    }
    return out;
}

// The permissions a new file gets: those of target when it exists, else the usual ones (0666
// less the umask, which open applies).
void TakePermissionsOf(const std::filesystem::path& target, int fd) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0)
        ::fchmod(fd, existing.st_mode & 07777);
}

std::string TemporaryName(const std::filesystem::path& target, int attempt) {
    return (target.parent_path() / ("." + target.filename().string() + ".new-" +
                                    std::to_string(::getpid()) + "-" + std::to_string(attempt)))
        .string();
}

// An unnamed file in target's folder: it gets a name only once it is complete, so nothing is
// left behind whatever ends the program while it is written. -1 where the file system does not
// allow it, or /proc, through which it is named, is missing.
int CreateUnnamedBeside(const std::filesystem::path& target) {
    if (::access("/proc/self/fd", X_OK) != 0)
        return -1;
    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        TakePermissionsOf(target, fd);
    return fd;
}

// A new, empty, named file beside target that nobody else has opened; watched for signals.
int CreateNamedBeside(const std::filesystem::path& target, std::string& name,
                      TRemovalOnSignal& removal) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(target, attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0) {
            removal.Watch(name);
            TakePermissionsOf(target, fd);
        } else {
            name.clear();
        }
        return fd;
    }
    name.clear();
    errno = EEXIST;
    return -1;
}

// Gives the complete unnamed file a temporary name beside target, for the rename over target;
// watched for signals in the moment it exists. False, with errno, when it fails.
bool NameUnnamed(int fd, const std::filesystem::path& target, std::string& name,
                 TRemovalOnSignal& removal) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(target, attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            removal.Watch(name);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    name.clear();
    errno = error;
    return false;
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::optional<std::string> ReplaceFile(const std::string& out,
                                       const std::vector<std::uint8_t>& bytes) {
    return ReplaceFileWith(out,
                           [&](const TByteSink& put) { return put(bytes.data(), bytes.size()); });
}

namespace {

// Runs write into the file fd; 0, or the errno of the failure (EIO for an exception).
int WriteInto(int fd, const std::function<bool(const TByteSink&)>& write, std::string& failure) {
    try {
        if (write([fd](const std::uint8_t* bytes, std::size_t count) {
                return WriteAll(fd, bytes, count);
            }))
            return 0;
        return errno != 0 ? errno : EIO;
    } catch (const std::exception& error) {
        failure = error.what();
        return EIO;
    }
}

} // namespace

std::optional<std::string> ReplaceFileWith(const std::string& out,
                                           const std::function<bool(const TByteSink&)>& write) {
    std::string failure;
    if (out == "-") {
        errno = 0;
        if (const int error = WriteInto(STDOUT_FILENO, write, failure); error != 0)
            return "cannot write it: " + (failure.empty() ? std::strerror(error) : failure);
        return std::nullopt;
    }
    const std::filesystem::path target = TargetOf(out);
    TRemovalOnSignal removal;
    std::string temporary;
    int fd = CreateUnnamedBeside(target);
    const bool unnamed = fd >= 0;
    if (!unnamed)
        fd = CreateNamedBeside(target, temporary, removal);
    if (fd < 0)
        return std::string("cannot create a new file beside it: ") + std::strerror(errno);
    errno = 0;
    int error = WriteInto(fd, write, failure);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error == 0 && unnamed && !NameUnnamed(fd, target, temporary, removal))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) == 0)
        return std::nullopt;
    if (error == 0)
        error = errno;
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    return "cannot write it: " + (failure.empty() ? std::string(std::strerror(error)) : failure);
}

} // namespace gifimage::cli
