#include "gif/reduce/optimal_palette.h"

#include "gif/color/quantized_palette.h"
#include "gif/reduce/bitmap_row_reader.h"

namespace gifimage {

host::gdi::HPALETTE OptimalPaletteForBitmap(host::TBitmap& bitmap, int colorCount, int colorBits,
                                            bool withSystemColors) {
    TBitmapRowReader reader(bitmap);
    return QuantizedPalette(reader, colorCount, colorBits, withSystemColors);
}

} // namespace gifimage
