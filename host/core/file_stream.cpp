#include "host/core/file_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/core/exceptions.h"

namespace host {

namespace {

// Large enough that a reader's small steps rarely reach the descriptor, small enough to be
// nothing beside the pictures. Transfers of a whole buffer or more bypass it.
constexpr std::int64_t kBufferBytes = 65536;

} // namespace

TFileStream::TFileStream(const std::string& fileName, unsigned mode) : FileName_(fileName) {
    if (mode == fmCreate) {
        Fd_ = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (Fd_ < 0)
            throw EFCreateError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
        Seekable_ = Writable_ = true;
        Buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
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
    // A regular file read with writers denied keeps its size while it is open: readers ask for
    // it after every block, and it is found once.
    if (access == fmOpenRead && (mode & fmShareDenyWrite) != 0 && S_ISREG(status.st_mode))
        FixedSize_ = status.st_size;
    Writable_ = access != fmOpenRead;
    // Standard input opened by name may stand anywhere in its file.
    const off_t position = ::lseek(Fd_, 0, SEEK_CUR);
    Seekable_ = position >= 0;
    Position_ = Descriptor_ = Seekable_ ? position : 0;
    BufferStart_ = Position_;
    Buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
}

TFileStream::~TFileStream() {
    if (Fd_ < 0)
        return;
    WritePending(); // a failure here has nobody to tell: Flush reports it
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

bool TFileStream::Buffered(std::int64_t position) const {
    return !Pending_ && position >= BufferStart_ && position < BufferStart_ + BufferLength_;
}

bool TFileStream::MoveDescriptor(std::int64_t position) {
    if (position == Descriptor_)
        return true;
    if (!Seekable_ || ::lseek(Fd_, static_cast<off_t>(position), SEEK_SET) < 0)
        return false;
    Descriptor_ = position;
    return true;
}

// Reads what the file has at the position into the buffer, with one call; false at its end.
bool TFileStream::Fill() {
    if (!WritePending() || !MoveDescriptor(Position_))
        return false;
    ssize_t n;
    do
        n = ::read(Fd_, Buffer_.get(), kBufferBytes);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    BufferStart_ = Position_;
    BufferLength_ = n;
    Descriptor_ += n;
    return true;
}

bool TFileStream::WritePending() {
    if (!Pending_)
        return true;
    const bool placed = MoveDescriptor(BufferStart_);
    const std::int64_t written = placed ? Transfer(Fd_, Buffer_.get(), BufferLength_, ::write) : 0;
    Descriptor_ += written;
    const bool complete = placed && written == BufferLength_;
    Pending_ = false;
    BufferLength_ = 0;
    return complete;
}

template <class Byte, class Call>
std::int64_t TFileStream::Direct(Byte* bytes, std::int64_t count, Call call) {
    if (!WritePending() || !MoveDescriptor(Position_))
        return 0;
    BufferLength_ = 0; // what was read ahead may be overwritten by a write: start afresh
    const std::int64_t n = Transfer(Fd_, bytes, count, call);
    Descriptor_ += n;
    Position_ += n;
    return n;
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        if (Buffered(Position_)) {
            const std::int64_t n = std::min(count - done, BufferStart_ + BufferLength_ - Position_);
            std::memcpy(bytes + done, Buffer_.get() + (Position_ - BufferStart_),
                        static_cast<std::size_t>(n));
            done += n;
            Position_ += n;
        } else if (count - done >= kBufferBytes) {
            done += Direct(bytes + done, count - done, ::read);
            break;
        } else if (!Fill()) {
            break;
        }
    }
    return done;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0 || !Writable_)
        return 0;
    const auto* bytes = static_cast<const char*>(buffer);
    // Bytes that do not follow those pending, or do not fit beside them, wait until those are
    // in the file.
    const bool follows = Pending_ && Position_ == BufferStart_ + BufferLength_;
    if ((!follows || BufferLength_ + count > kBufferBytes) && !WritePending())
        return 0;
    if (count >= kBufferBytes)
        return Direct(bytes, count, ::write);
    if (!Pending_) { // what was read ahead is stale from now on
        Pending_ = true;
        BufferStart_ = Position_;
        BufferLength_ = 0;
    }
    std::memcpy(Buffer_.get() + BufferLength_, bytes, static_cast<std::size_t>(count));
    BufferLength_ += count;
    Position_ += count;
    return count;
}

// The size of the file, with the bytes pending past its end; -1 when it cannot seek.
std::int64_t TFileStream::End() {
    if (FixedSize_ >= 0)
        return FixedSize_;
    const off_t end = Seekable_ ? ::lseek(Fd_, 0, SEEK_END) : -1;
    if (end < 0)
        return -1;
    Descriptor_ = end;
    return Pending_ ? std::max<std::int64_t>(end, BufferStart_ + BufferLength_) : end;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                              : origin == TSeekOrigin::soCurrent ? Position_
                                                                 : End();
    const std::int64_t position = base + offset;
    if (base < 0 || position < 0)
        return Position_;
    // Within the bytes read ahead, or at their end, even a pipe can go back.
    const bool held =
        !Pending_ && position >= BufferStart_ && position <= BufferStart_ + BufferLength_;
    if (Seekable_ || held)
        Position_ = position;
    return Position_;
}

void TFileStream::SetSize(std::int64_t newSize) {
    if (!WritePending() || ::ftruncate(Fd_, static_cast<off_t>(newSize)) != 0)
        throw EWriteError();
    BufferLength_ = 0; // what was read ahead may be gone
}

void TFileStream::Flush() {
    if (!WritePending())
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
    file.Flush();
}

} // namespace host
