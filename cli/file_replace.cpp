#include "cli/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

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

// A new, empty file beside target that nobody else has opened; created with the usual
// permissions (0666 less the umask), or those of target when it exists.
int CreateTemporaryBeside(const std::filesystem::path& target, std::string& name) {
    struct stat existing {};
    const bool hasTarget = ::stat(target.c_str(), &existing) == 0;
    const std::filesystem::path directory = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (directory / ("." + target.filename().string() + ".new-" +
                             std::to_string(::getpid()) + "-" + std::to_string(attempt)))
                   .string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0 && hasTarget)
            ::fchmod(fd, existing.st_mode & 07777);
        return fd;
    }
    errno = EEXIST;
    return -1;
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
    const std::filesystem::path target = TargetOf(out);
    std::string temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0)
        return std::string("cannot create a new file beside it: ") + std::strerror(errno);
    bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) == 0)
        return std::nullopt;
    if (written)
        error = errno;
    ::unlink(temporary.c_str());
    return std::string("cannot write it: ") + std::strerror(error);
}

} // namespace gifimage::cli
