#pragma once
// The encoding of a frame's image data, split in two: what it needs is taken from the frame on
// the writer's thread, and the encoding itself may then run on any thread.

#include <cstdint>
#include <memory>

#include "gif/base/settings.h"
#include "gif/codec/lossy_match.h"
#include "host/core/stream.h"

namespace gifimage {

class TGIFFrame;

// Everything the encoding of a frame's image data needs, taken from the frame and its image on
// the writer's thread, so that the encoding itself may run on another: the pixels (which must
// stay as they are until it has run), the table the indices are written against and the
// encoder.
struct TPixelEncoding {
    const std::uint8_t* Pixels = nullptr;
    std::int64_t PixelBytes = 0;
    int Width = 0;
    int Height = 0;
    bool Interlaced = false;
    int Bits = 0;
    int ColorCount = 0;
    TGIFEncoding Encoding = encLZW;
    // Exact LZW only: each way of the encoder with a full table is tried, the smallest kept.
    bool SmallestCodes = false;
    std::unique_ptr<TLossyMatch> Lossy;
};
TPixelEncoding PlanPixelEncoding(const TGIFFrame& frame, int imageIndexBits);
// Writes the image data as planned, on any thread.
void EncodePixels(TPixelEncoding& plan, host::TStream& stream);

} // namespace gifimage
