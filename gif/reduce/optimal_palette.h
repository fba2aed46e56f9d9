#pragma once
// The optimal palette of a bitmap: the octree quantizer run over its pixels.

#include "host/core/gdi_objects.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

// As QuantizedPalette (quantized_palette.h), over the bitmap's pixels. The bitmap is converted
// to 24 bits per pixel in place to be read, and stays so.
host::gdi::HPALETTE OptimalPaletteForBitmap(host::TBitmap& bitmap, int colorCount, int colorBits,
                                            bool withSystemColors);

} // namespace gifimage
