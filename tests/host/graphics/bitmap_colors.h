#pragma once
// What a bitmap shows, for tests: its pixel colours row by row, top row first, as RGB colour
// values.

#include <vector>

#include "host/graphics/bitmap.h"

namespace graphicstest {

inline std::vector<host::TColor> Colors(host::TBitmap& bitmap) {
    std::vector<host::TColor> colors;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            colors.push_back(bitmap.Canvas().Pixel(x, y));
    return colors;
}

} // namespace graphicstest
