#pragma once
// TGIFEncoder: what both pixel-data encoders share. Encode writes one frame's complete image
// data: the LZW minimum code size byte, the code stream cut into data sub-blocks, and the block
// terminator. The base packs codes into bytes (least significant bit first), walks the pixels
// in stream order (the four interlace passes for an interlaced frame) and drives the
// descendant's EncodePixels. An encoder object serves exactly one frame.

#include <cstdint>
#include <memory>
#include <string>

#include "gif/base/interlace.h"
#include "gif/codec/sub_block_writer.h"
#include "host/core/object.h"
#include "host/core/stream.h"

namespace gifimage {

class TGIFEncoder : public host::TObject {
public:
    std::string ClassName() const override { return "TGIFEncoder"; }

    // Writes the image data of one frame of width x height pixels (one colour index per byte,
    // row-major, top row first). Every pixel must lie below colorCount, or "Color not in color
    // table" is raised; what was written before stays in the stream, without an end code or a
    // terminator.
    void Encode(host::TStream& stream, int bitsPerPixel, int colorCount, const std::uint8_t* pixels,
                bool interlaced, int height, int width);

protected:
    TGIFEncoder() = default;

    // Packs one code at the current width; the end code also flushes the last partial byte.
    virtual void EmitCode(int code) { PackCode(code); }
    // Sends the clear code at the width in force before the reset.
    virtual void EmitClear();
    virtual void EncodePixels() = 0;

    // The bit packing of EmitCode, least significant bit first, for the descendants' own
    // EmitCode to share without a virtual call.
    void PackCode(int code) {
        BitAccumulator_ = (BitAccumulator_ & ((1u << PendingBits_) - 1)) |
                          (static_cast<std::uint32_t>(code) << PendingBits_);
        PendingBits_ += CodeWidth_;
        while (PendingBits_ >= 8) {
            BlockWriter_->PutByte(static_cast<std::uint8_t>(BitAccumulator_));
            BitAccumulator_ >>= 8;
            PendingBits_ -= 8;
        }
        if (code == EndCodeValue_ && PendingBits_ > 0) {
            BlockWriter_->PutByte(static_cast<std::uint8_t>(BitAccumulator_));
            BitAccumulator_ = 0;
            PendingBits_ = 0;
        }
    }

    // The pixels in walk order, one stretch of consecutive bytes at a time: the whole frame
    // when it is not interlaced, else its rows in the order of the four interlace passes.
    // False once the walk has ended. The encoders loop over each stretch themselves, which
    // keeps the per-pixel work to the pixel check and their own step.
    bool NextStretch(const std::uint8_t*& begin, const std::uint8_t*& end);
    // The pixel, which must lie below the colour count.
    int CheckedPixel(std::uint8_t pixel) const {
        if (pixel >= PixelLimit_)
            RaiseColorNotInTable();
        return pixel;
    }

    int PixelLimit_ = 0;
    std::uint8_t MinCodeSize_ = 0;
    bool JustCleared_ = false;
    int CodeWidth_ = 0;
    int StartCodeWidth_ = 0;
    int CodeLimit_ = 0;
    int ClearCodeValue_ = 0;
    int EndCodeValue_ = 0;
    int FirstFreeCode_ = 0;

private:
    [[noreturn]] static void RaiseColorNotInTable();

    int RowLength_ = 0;
    int RowCount_ = 0;
    bool Interlaced_ = false;
    const std::uint8_t* PixelSource_ = nullptr;
    std::unique_ptr<TGIFWriter> BlockWriter_;
    std::uint32_t BitAccumulator_ = 0;
    int PendingBits_ = 0;
    // The walk: how many stretches were handed out, and for an interlaced frame the row and
    // pass of the last one.
    int StretchCount_ = 0;
    TInterlacedRows Rows_{0};
};

} // namespace gifimage
