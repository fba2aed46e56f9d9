#pragma once
// True-colour pictures for the import tests: bitmaps made from a colour rule, their pixels as
// red-green-blue bytes, and the peak signal-to-noise ratio between two of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/core/colors.h"
#include "host/graphics/bitmap.h"

namespace testsupport {

// A 24-bit bitmap whose pixel (x, y) has color(x, y).
std::unique_ptr<host::TBitmap> TrueColorBitmap(int width, int height,
                                               const std::function<host::TColor(int, int)>& color);

// The picture's pixels, red, green and blue each, row by row from the top (the bitmap itself is
// not changed).
std::vector<std::uint8_t> RgbPixels(const host::TBitmap& bitmap);

// Over all channels; 99 for equal pictures.
double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

} // namespace testsupport
