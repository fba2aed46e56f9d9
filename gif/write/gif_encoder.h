#pragma once
// TGIFEncoder: what both pixel-data encoders share. Encode writes one frame's complete image
// data: the LZW minimum code size byte, the code stream cut into data sub-blocks, and the block
// terminator. The base packs codes into bytes (least significant bit first), walks the pixels
// in stream order (the four interlace passes for an interlaced frame) and drives the
// descendant's EncodePixels. An encoder object serves exactly one frame.

#include <cstdint>
#include <memory>
#include <string>

#include "gif/write/sub_block_writer.h"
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
    virtual void EmitCode(int code);
    // Sends the clear code at the width in force before the reset.
    virtual void EmitClear();
    virtual void EncodePixels() = 0;

    // The pixel at the cursor, checked against the colour count; advances the cursor.
    int ReadPixel() {
        const int pixel = *PixelCursor_++;
        if (pixel >= PixelLimit_)
            RaiseColorNotInTable();
        return pixel;
    }
    // Called after a pixel was read: whether another one follows in walk order.
    bool StepCursor() {
        if (--RowRemaining_ >= 1)
            return true;
        return Interlaced_ && NextInterlacedRow();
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
    bool NextInterlacedRow();

    host::TStream* OutputStream_ = nullptr;
    int RowLength_ = 0;
    int RowCount_ = 0;
    bool Interlaced_ = false;
    const std::uint8_t* PixelSource_ = nullptr;
    std::unique_ptr<TGIFWriter> BlockWriter_;
    std::uint32_t BitAccumulator_ = 0;
    int PendingBits_ = 0;
    const std::uint8_t* PixelCursor_ = nullptr;
    // Pixels left in the current stretch: a row when interlaced, else the whole frame (which
    // may hold more pixels than a 32-bit count).
    std::int64_t RowRemaining_ = 0;
    int CurrentRow_ = 0;
    int PassNo_ = 0;
};

} // namespace gifimage
