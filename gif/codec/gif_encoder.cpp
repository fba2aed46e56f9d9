#include "gif/codec/gif_encoder.h"

#include "gif/base/stream_utils.h"

#include <algorithm>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"

namespace gifimage {

namespace {

// The four interlace passes: the rows 0, 8, 16, ...; then 4, 12, ...; then 2, 6, ...; then
// the odd rows.

// A code stream for pixels of at most 8 bits never needs a larger minimum code size, and 2 is
// the smallest the format allows (two-colour frames start with 3-bit codes).
constexpr int kMinimumCodeSizeFloor = 2;
constexpr int kMinimumCodeSizeCeiling = 8;

} // namespace

void TGIFEncoder::Encode(host::TStream& stream, int bitsPerPixel, int colorCount,
                         const std::uint8_t* pixels, bool interlaced, int height, int width) {
    MinCodeSize_ = static_cast<std::uint8_t>(
        std::clamp(bitsPerPixel, kMinimumCodeSizeFloor, kMinimumCodeSizeCeiling));
    // A pixel the code size cannot express would read as a clear or end code: it is refused
    // like one beyond the colour table.
    PixelLimit_ = std::min(colorCount, 1 << MinCodeSize_);
    RowLength_ = width;
    RowCount_ = height;
    Interlaced_ = interlaced;
    PixelSource_ = pixels;

    StartCodeWidth_ = MinCodeSize_ + 1;
    WriteByteTo(stream, MinCodeSize_);

    CodeWidth_ = StartCodeWidth_;
    CodeLimit_ = (1 << CodeWidth_) - 1;
    ClearCodeValue_ = 1 << MinCodeSize_;
    EndCodeValue_ = ClearCodeValue_ + 1;
    FirstFreeCode_ = ClearCodeValue_ + 2;
    Codes_ = {0, 0, Staging_.data()};
    StretchCount_ = 0;
    Rows_ = TInterlacedRows(height);

    // On failure the writer's destructor still emits the partial sub-block; the end code and
    // the terminator do not follow.
    BlockWriter_ = std::make_unique<TGIFWriter>(stream);
    if (pixels != nullptr && height > 0 && width > 0) {
        try {
            EncodePixels();
        } catch (...) {
            // The codes packed so far go out in whole bytes, as they would have without the
            // staging; the bits of a last partial byte are dropped.
            StageBytes(Codes_.Count / 8);
            Drain(Codes_.Next);
            throw;
        }
    }
    EmitCode(EndCodeValue_);
    Drain(Codes_.Next);
    BlockWriter_->Close();
    BlockWriter_.reset();
    WriteByteTo(stream, 0);
}

void TGIFEncoder::EmitClear() {
    JustCleared_ = true;
    EmitCode(ClearCodeValue_);
}

void TGIFEncoder::StageBytes(int count) {
    for (int i = 0; i < count; ++i)
        *Codes_.Next++ = static_cast<std::uint8_t>(Codes_.Bits >> (8 * i));
    Codes_.Bits = 0;
    Codes_.Count = 0;
}

std::uint8_t* TGIFEncoder::Drain(std::uint8_t* next) {
    BlockWriter_->Write(Staging_.data(), next - Staging_.data());
    Codes_.Next = Staging_.data();
    return Staging_.data();
}

const std::uint8_t* TGIFEncoder::FirstInvalidPixel(const std::uint8_t* begin,
                                                   const std::uint8_t* end) const {
    // Every byte lies below 256; none below a limit of 0.
    if (PixelLimit_ > 255)
        return end;
    if (PixelLimit_ <= 0)
        return begin;
    // Whole chunks are tested by their largest pixel, in a loop without an exit that the
    // compiler turns into vector code; only a chunk that holds an invalid pixel is searched.
    constexpr std::ptrdiff_t kChunk = 64;
    const auto limit = static_cast<std::uint8_t>(PixelLimit_);
    const std::uint8_t* chunk = begin;
    for (; end - chunk >= kChunk; chunk += kChunk) {
        std::uint8_t largest = 0;
        for (std::ptrdiff_t i = 0; i < kChunk; ++i)
            largest = std::max(largest, chunk[i]);
        if (largest >= limit)
            break;
    }
    return std::find_if(chunk, end, [limit](std::uint8_t pixel) { return pixel >= limit; });
}

void TGIFEncoder::RaiseColorNotInTable() {
    RaiseGIFError(messages::sInvalidColor);
}

bool TGIFEncoder::NextStretch(const std::uint8_t*& begin, const std::uint8_t*& end) {
    if (!Interlaced_) {
        if (StretchCount_++ > 0)
            return false;
        begin = PixelSource_;
        end = begin + std::int64_t{RowLength_} * RowCount_;
        return true;
    }
    if (StretchCount_++ > 0)
        Rows_.Next();
    if (Rows_.AtEnd())
        return false;
    begin = PixelSource_ + std::int64_t{Rows_.Row()} * RowLength_;
    end = begin + RowLength_;
    return true;
}

} // namespace gifimage
