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
void DecodeLZWPixels(host::TStream& stream, const TLZWTarget& target,
                     const std::function<void(const char* message)>& warn);

} // namespace gifimage
