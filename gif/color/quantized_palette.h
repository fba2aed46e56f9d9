#pragma once
// The optimal palettes: an octree quantizer run over a true-colour picture.

#include "gif/color/row_reader.h"
#include "host/core/gdi_objects.h"

namespace gifimage {

// A new palette, owned by the caller, for the picture the reader gives. Without system colours
// it has colorCount entries (brought into 1..256), all quantized. With system colours it has
// 256: entries 0..9 and 246..255 are the 20 colours of the stock default palette, and 236
// quantized colours fill entries 10..245; colorCount is then ignored. A picture of fewer
// colours than were asked for leaves entries that the quantizer does not fill; they are black,
// and the entry count stays as said. colorBits is the quantizer's leaf level (8 for full
// precision).
host::gdi::HPALETTE QuantizedPalette(TRowReader& reader, int colorCount, int colorBits,
                                     bool withSystemColors);

} // namespace gifimage
