#pragma once
// The layout of device-independent bitmaps: rows padded to whole words, and colour tables of
// four bytes an entry in the order blue, green, red, 0.

#include <cstdint>

namespace gifimage {

// Bytes of a row of pixels at bitsPerPixel, padded to alignment bits (a power of two; the
// bitmaps of this library all use 32).
int AlignedRowBytes(int pixels, int bitsPerPixel, int alignment);

// Rewrites count four-byte palette entries (red, green, blue, flags) in place as colour-table
// entries (blue, green, red, 0).
void PaletteEntriesToRgbQuads(std::uint8_t* entries, int count);

} // namespace gifimage
