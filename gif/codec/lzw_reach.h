#pragma once
// How many pixels a frame's coded data can reach at most: what a budget may charge a frame for
// the pixels it really has, as opposed to those only its descriptor announces.

#include <cstdint>

#include "host/core/stream.h"

namespace gifimage {

// An upper bound of the pixels that codes of dataBytes bytes can decode to, at a minimum code
// size of minCodeSize. Codes take at least minCodeSize + 1 bits; after a clear code the i-th
// code can stand for at most i pixels (each new table entry is one pixel longer than the
// longest before it), and no entry is longer than the table's 4096 entries.
std::int64_t ReachablePixels(std::int64_t dataBytes, int minCodeSize);

// The image data at the stream's position (minimum code size byte and the coded sub-blocks,
// walked by their lengths without decoding): how many bytes of the stream it takes, through its
// terminator or to the stream's end when that comes first, and the pixels its codes can reach.
// The position is kept. A stream that ends early counts what is there.
struct TCodedDataExtent {
    std::int64_t Bytes = 0;
    std::int64_t ReachablePixels = 0;
};
TCodedDataExtent MeasureCodedData(host::TStream& stream);

// The pixels the image data at the stream's position can reach, up to wanted: the walk stops
// at the sub-block that lets the codes reach wanted pixels, so that a frame whose first bytes
// can fill it is not walked to its end. The position is kept.
std::int64_t ReachablePixelsUpTo(host::TStream& stream, std::int64_t wanted);

} // namespace gifimage
