#include "gif/raster/dib_layout.h"

#include <utility>

namespace gifimage {

int AlignedRowBytes(int pixels, int bitsPerPixel, int alignment) {
    const std::int64_t bits = std::int64_t{pixels} * bitsPerPixel + alignment - 1;
    return static_cast<int>((bits & ~std::int64_t{alignment - 1}) / 8);
}

void PaletteEntriesToRgbQuads(std::uint8_t* entries, int count) {
    for (int i = 0; i < count; ++i) {
        std::uint8_t* entry = entries + 4 * i;
        std::swap(entry[0], entry[2]);
        entry[3] = 0;
    }
}

} // namespace gifimage
