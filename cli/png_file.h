#pragma once
// PNG files for the command, through libspng: the library itself reads and writes no PNG, so
// that it keeps no dependency beyond the C++ standard library; the command links libspng.

#include <cstdint>
#include <memory>
#include <vector>

#include "host/graphics/surface.h"

namespace host {
class TBitmap;
} // namespace host

namespace gifimage::cli {

// Any PNG (every colour type and depth, with its transparency) as a 32-bit surface: blue,
// green, red and the alpha in the fourth byte. Raises EInvalidGraphic with libspng's message for
// data that is not a PNG it can read, and for pictures beyond the surface limits.
host::gdi::Surface DecodePng(const std::vector<std::uint8_t>& bytes);

// A 32-bit surface as an 8-bit PNG file: RGB, or RGBA with the alpha of the fourth bytes.
std::vector<std::uint8_t> EncodePng(const host::gdi::Surface& picture, bool withAlpha);
// The picture of a bitmap as an RGB PNG file.
std::vector<std::uint8_t> EncodePng(const host::TBitmap& bitmap);

} // namespace gifimage::cli
