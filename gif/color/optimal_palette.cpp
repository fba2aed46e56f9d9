#include "gif/color/optimal_palette.h"

#include "gif/color/quantized_palette.h"
#include "gif/render/bitmap_row_reader.h"

namespace gifimage {

host::gdi::HPALETTE OptimalPaletteForBitmap(host::TBitmap& bitmap, int colorCount, int colorBits,
                                            bool withSystemColors) {
    TBitmapRowReader reader(bitmap);
    return QuantizedPalette(reader, colorCount, colorBits, withSystemColors);
}

} // namespace gifimage
