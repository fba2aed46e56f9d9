#pragma once
// The LZW decoder: turns a frame's coded image data into colour indices.

#include <cstdint>
#include <functional>

#include "host/core/stream.h"

namespace gifimage {

// Where decoded pixels go: width * height bytes, row-major, in four-pass row order when
// interlaced. Pixels the data does not reach keep Fill.
struct TLZWTarget {
    std::uint8_t* Pixels;
    int Width;
    int Height;
    bool Interlaced;
    std::uint8_t Fill;
};

// Decodes the image data at the stream's position (minimum code size byte and the coded data
// sub-blocks through their terminator). Warnings go to warn; errors raise GIFException.
//
// The pixels need not hold anything before. Every pixel the data does not reach is Fill, also
// when the stream ends before the minimum code size or the code size is refused; after any
// other error every pixel is Fill. A minimum
// code size above 11 is refused ("Invalid LZW minimum code size"): the clear code
// of 12 bits and more does not fit the 4096-entry table. Sizes 0 and 1 are decoded as given.
// Data that ends early leaves the remaining pixels at Fill, with the warnings "Premature end of
// data" (a sub-block cut short by the end of the stream) or "Decoder bit buffer under-run" (codes
// asked for after the terminator). A string table whose chain loops raises "Circular decoder
// table entry". Afterwards the stream stands after the data's terminator, also when the data
// holds more than the frame's pixels, or at the stream's end when the terminator is missing.
void DecodeLZWPixels(host::TStream& stream, const TLZWTarget& target,
                     const std::function<void(const char* message)>& warn);

} // namespace gifimage
