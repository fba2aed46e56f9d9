#pragma once
// Run-length encoded BMP pixels (8 and 4 bits per pixel). The data is a list of two-byte codes:
// a count above 0 repeats the next byte's pixels count times; a count of 0 starts an escape:
// 0 ends the line, 1 ends the picture, 2 moves the position by the next two bytes (right, up),
// and 3 or more is a literal run of that many pixels, padded to an even number of bytes.
// 4-bit runs alternate the high and the low nibble. Lines run from the bottom row up.

#include <cstddef>
#include <cstdint>

#include "host/graphics/surface.h"

namespace host::gdi {

// Decodes into an indexed surface of 8 or 4 bits whose pixels start as 0 (pixels that the data
// skips keep index 0; pixels beyond the right edge are dropped). Data that ends without the
// end-of-picture code ends the picture there; false for a code cut short.
bool DecodeRle(const std::uint8_t* data, std::size_t size, Surface& image);

} // namespace host::gdi
