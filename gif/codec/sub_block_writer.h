#pragma once
// TGIFStream and TGIFWriter: a write-only stream that cuts everything written to it into data
// sub-blocks (a length byte of 1 to 255, then that many bytes) on a destination stream. The
// encoders write their packed codes through it; the zero-length block terminator is theirs.

#include <array>
#include <cstdint>
#include <string>

#include "host/core/stream.h"

namespace gifimage {

// A stream that accepts data only as its descendant allows: reading, seeking, resizing and (on
// this base) writing raise "Invalid stream operation".
class TGIFStream : public host::TStream {
public:
    explicit TGIFStream(host::TStream& destination) : Destination_(destination) {}
    std::string ClassName() const override { return "TGIFStream"; }

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, host::TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;

protected:
    static constexpr int kMaxBlockData = 255;

    host::TStream& Destination_;
    // Byte 0 is kept for the length of the sub-block being filled; 1..255 hold its data.
    std::array<std::uint8_t, kMaxBlockData + 1> BlockBuffer_{};
    // Bytes of BlockBuffer_ in use, the length byte included: 1 means empty.
    int BlockFill_ = 1;
};

class TGIFWriter : public TGIFStream {
public:
    explicit TGIFWriter(host::TStream& destination) : TGIFStream(destination) {}
    // Emits what is still buffered. Call Close() first wherever a failure must be seen: a
    // destructor cannot report one, so here a failing destination is ignored (this only happens
    // while another exception is already leaving the encoder).
    ~TGIFWriter() override;
    std::string ClassName() const override { return "TGIFWriter"; }

    // Buffers the bytes, emitting each sub-block as it fills up; returns count.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    void PutByte(std::uint8_t value) {
        BlockBuffer_[BlockFill_++] = value;
        if (BlockFill_ > kMaxBlockData)
            EmitBlock();
    }
    // Writes the buffered sub-block (if any) to the destination in one piece; a short write
    // raises the destination's write error.
    void EmitBlock();
    // Emits the last, partial sub-block.
    void Close();

    // Data was written since the last sub-block went out. Read from the buffer itself, so that
    // the tail of a write that filled a block on its way is never taken for sent.
    bool Dirty() const { return BlockFill_ > 1; }
};

} // namespace gifimage
