#pragma once
// TGIFEncoder: what both pixel-data encoders share. Encode writes one frame's complete image
// data: the LZW minimum code size byte, the code stream cut into data sub-blocks, and the block
// terminator. The base packs codes into bytes (least significant bit first), walks the pixels
// in stream order (the four interlace passes for an interlaced frame) and drives the
// descendant's EncodePixels. An encoder object serves exactly one frame.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

    // Codes packed least significant bit first into a word, whose whole bytes are stored
    // behind Next in the staging buffer after every code, so that fewer than 8 bits stay in
    // the word. The store is always one whole word, with no test for how many bytes are
    // complete (a test whose outcome follows the codes' widths and defies prediction); the
    // staging buffer keeps room for the bytes it writes beyond them. An encoder's loop keeps
    // a copy in locals while it runs (stores through Next could otherwise alias it) and hands
    // it back before anything else packs a code.
    struct TCodeBits {
        std::uint64_t Bits = 0;
        int Count = 0;
        std::uint8_t* Next = nullptr;

        void Put(int code, int width) {
            Bits |= static_cast<std::uint64_t>(code) << Count;
            Count += width;
            StoreWord(Next, Bits);
            Next += Count >> 3;
            Bits >>= Count & ~7;
            Count &= 7;
        }
    };

    // The bit packing of EmitCode, for the descendants' own EmitCode to share without a
    // virtual call; the end code also flushes the last partial byte.
    void PackCode(int code) {
        Codes_.Put(code, CodeWidth_);
        Codes_.Next = DrainIfFull(Codes_.Next);
        if (code == EndCodeValue_)
            StageBytes((Codes_.Count + 7) / 8);
    }
    // Hands the staged bytes to the sub-block writer once the staging buffer is nearly full;
    // returns where the next bytes go.
    std::uint8_t* DrainIfFull(std::uint8_t* next) {
        return next >= Staging_.data() + kStagingBytes ? Drain(next) : next;
    }

    // The pixels in walk order, one stretch of consecutive bytes at a time: the whole frame
    // when it is not interlaced, else its rows in the order of the four interlace passes.
    // False once the walk has ended. The encoders loop over each stretch themselves, which
    // keeps the per-pixel work to their own step.
    bool NextStretch(const std::uint8_t*& begin, const std::uint8_t*& end);
    // The first pixel of the stretch that does not lie below the colour count, or end. Such a
    // pixel raises "Color not in color table" when the walk reaches it.
    const std::uint8_t* FirstInvalidPixel(const std::uint8_t* begin, const std::uint8_t* end) const;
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

    TCodeBits Codes_;

    [[noreturn]] static void RaiseColorNotInTable();

private:
    // The staged bytes go out in pieces of about this size; the buffer has room for the words
    // stored after the last check: a code and a clear code may follow it.
    static constexpr std::size_t kStagingBytes = 4096;
    static constexpr std::size_t kStagingSlack = 16;

    static void StoreWord(std::uint8_t* at, std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        std::memcpy(at, &word, sizeof word);
    }
    // Moves count bytes of the packed bits into the staging buffer.
    void StageBytes(int count);
    // Writes the staged bytes before next to the sub-block writer; returns the buffer's start.
    std::uint8_t* Drain(std::uint8_t* next);

    int RowLength_ = 0;
    int RowCount_ = 0;
    bool Interlaced_ = false;
    const std::uint8_t* PixelSource_ = nullptr;
    std::unique_ptr<TGIFWriter> BlockWriter_;
    std::array<std::uint8_t, kStagingBytes + kStagingSlack> Staging_{};
    // The walk: how many stretches were handed out, and for an interlaced frame the row and
    // pass of the last one.
    int StretchCount_ = 0;
    TInterlacedRows Rows_{0};
};

} // namespace gifimage
