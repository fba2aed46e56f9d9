#pragma once
// TFileStream: a stream over a file, opened for reading (fmOpenRead, optionally with
// fmShareDenyWrite) or created afresh, truncating an existing file (fmCreate).
//
// Reads and writes go through one buffer: readers take a few bytes at a time and step back over
// a byte they peeked at, and each of those would otherwise be a system call. The stream's
// position is its own; the descriptor is moved only when the next transfer needs it elsewhere.
// Written bytes reach the file when the buffer fills, before a read or a resize, on Flush, and
// at the latest when the stream is destroyed (where a failure can no longer be reported: call
// Flush first when the outcome matters).

#include <memory>
#include <string>

#include "host/core/stream.h"

namespace host {

enum : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareDenyWrite = 0x0020,
    fmCreate = 0xFF00,
};

class TFileStream : public TStream {
public:
    // Raises EFOpenError (open) or EFCreateError (create) naming the file and the reason.
    TFileStream(const std::string& fileName, unsigned mode);
    ~TFileStream() override;

    std::string ClassName() const override { return "TFileStream"; }
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // A file that cannot seek (a pipe) moves only within the bytes its buffer holds; elsewhere
    // the position stays and is returned, as it is for a position before the start.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    // Writes the buffered bytes; raises EWriteError when the file does not take them all.
    void Flush();

    const std::string& FileName() const { return FileName_; }

private:
    bool Buffered(std::int64_t position) const;
    bool MoveDescriptor(std::int64_t position);
    bool Fill();
    bool WritePending();
    // A transfer that passes the buffer by, at the position.
    template <class Byte, class Call>
    std::int64_t Direct(Byte* bytes, std::int64_t count, Call call);
    std::int64_t End();

    std::string FileName_;
    int Fd_ = -1;
    bool Seekable_ = false;
    bool Writable_ = false;
    std::int64_t FixedSize_ = -1; // the size, when nobody may change it
    std::int64_t Position_ = 0;   // the stream's position
    std::int64_t Descriptor_ = 0; // the descriptor's, which transfers move
    // The buffer holds the file's bytes from BufferStart_ on (Pending_ false) or bytes written
    // there and not yet in the file (Pending_ true).
    // Not zeroed: only bytes read or written are ever used.
    std::unique_ptr<char[]> Buffer_;
    std::int64_t BufferStart_ = 0;
    std::int64_t BufferLength_ = 0;
    bool Pending_ = false;
};

} // namespace host
