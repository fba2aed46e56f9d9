#pragma once
// ReduceBitmapColors: a true-colour picture to palette indices. The reduction method chooses
// the palette and its colour lookup (reduction_palette.h), the dither method the engine that
// walks the pixels (dither_engines.h); the result is a new 8-bit bitmap whose colour table is
// exactly the palette.

#include <memory>

#include "gif/base/settings.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

class TPixelMask;

// The bitmap's pixel format (1, 4, 8, 15, 16, 24, 32 bits, the device format or custom).
host::TPixelFormat PixelFormatOf(const host::TBitmap& bitmap);

// A new bitmap, owned by the caller: for reduceNone a 24-bit copy of the picture, for every
// other method the picture reduced to 8 bits. reduceOptimal and reduceRefined make 2^bits
// colours (bits is brought into 1..8); reduceCustomPalette takes customPalette, which stays the
// caller's. The source is left as it was. An empty source gives an empty bitmap.
//
// Pixels that leftOut (may be null) marks are transparent: they take no part in choosing the
// palette and pass no error to their neighbours, and the optimal methods keep one of 2^bits
// entries free for them. They get index 0; the caller gives them their transparent index.
//
// Raises GIFException "Invalid reduction method" or "Invalid dither method" for values outside
// the enumerations, and "Reduction palette has no colors" for reduceCustomPalette without a
// palette (or with an empty one).
std::unique_ptr<host::TBitmap> ReduceBitmapColors(const host::TBitmap& source,
                                                  TReductionMethod method, TDitherMethod dither,
                                                  int bits, host::gdi::HPALETTE customPalette,
                                                  const TPixelMask* leftOut = nullptr);

} // namespace gifimage
