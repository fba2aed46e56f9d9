#include "host/core/file_stream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/core/exceptions.h"

namespace host {

TFileStream::TFileStream(const std::string& fileName, unsigned mode) : FileName_(fileName) {
    if (mode == fmCreate) {
        Fd_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (Fd_ < 0)
            throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
        return;
    }
    const unsigned access = mode & 0x3;
    const int flags = access == fmOpenWrite       ? O_WRONLY
                      : access == fmOpenReadWrite ? O_RDWR
                                                  : O_RDONLY;
    Fd_ = ::open(fileName.c_str(), flags | O_CLOEXEC);
    if (Fd_ < 0)
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
    // A directory opens for reading here, and its reads then fail like the end of an empty
    // file: refuse it at once.
    struct stat status {};
    if (::fstat(Fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(Fd_);
        Fd_ = -1;
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(EISDIR));
    }
    // Denying other writers is advisory on this system: a shared lock keeps away writers that
    // ask for an exclusive one.
    if ((mode & fmShareDenyWrite) != 0)
        ::flock(Fd_, LOCK_SH | LOCK_NB);
}

TFileStream::~TFileStream() {
    if (Fd_ >= 0)
        ::close(Fd_);
}

namespace {

// Moves count bytes with a read or write call, going on after interruptions and partial
// transfers; returns the number moved (fewer at the end of the file or on an error).
template <class Byte, class Call>
std::int64_t Transfer(int fd, Byte* bytes, std::int64_t count, Call call) {
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t n = call(fd, bytes + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    return Transfer(Fd_, static_cast<char*>(buffer), count, ::read);
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    return Transfer(Fd_, static_cast<const char*>(buffer), count, ::write);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    const off_t position = ::lseek(Fd_, static_cast<off_t>(offset), whence);
    return position < 0 ? ::lseek(Fd_, 0, SEEK_CUR) : position;
}

void TFileStream::SetSize(std::int64_t newSize) {
    if (::ftruncate(Fd_, static_cast<off_t>(newSize)) != 0)
        throw EWriteError();
}

// TMemoryStream's file functions live here, beside the stream they open, so that the memory
// streams know nothing of files.
void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

} // namespace host
