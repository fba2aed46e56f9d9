#pragma once
// TReductionPalette: the palette and colour lookup of one reduction method.
//
//   method                     palette                                       lookup
//   reduceSystem20             the stock default palette (20 colours)        fast
//   reduceHalftone256          the halftone palette                          fast
//   reduceSystemGray4          the four system greys                         fast
//   reduceBlackWhite           black and white                               monochrome
//   reduceGray256              256 greys                                     grey scale
//   reduceBrowserSafe          the 216 browser-safe colours                  computed
//   reduceOptimal              2^bits quantized colours of the picture       fast
//   reduceRefined              those colours refined to fit the picture      nearest
//   reduceOptimalWithSystem    236 quantized colours and the 20 system ones  fast
//   reduceCustomPalette        a copy of the caller's palette                fast

#include <memory>

#include "gif/base/settings.h"
#include "gif/color/color_lookup.h"
#include "gif/raster/gdi_guards.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

class TPixelMask;

class TReductionPalette {
public:
    // picture is the 24-bit picture the optimal methods quantize; the pixels leftOut marks (may
    // be null) take no part in that. bits is brought into 1..8; when pixels are left out,
    // reduceOptimal and reduceRefined make one colour less, so that the transparent colour
    // still fits 2^bits entries. Raises GIFException for a method outside the table and for a
    // custom palette without colours.
    TReductionPalette(TReductionMethod method, int bits, host::gdi::HPALETTE custom,
                      host::TBitmap& picture, const TPixelMask* leftOut);

    host::gdi::HPALETTE Palette() const { return Palette_.Get(); }
    TColorLookup& Lookup() const { return *Lookup_; }

private:
    // Made for this reduction; the stock palette of reduceSystem20 survives the deletion.
    TGdiHandle Palette_;
    std::unique_ptr<TColorLookup> Lookup_;
};

// The number of colours reduceOptimal asks for: 2^bits with bits brought into 1..8.
int OptimalColorCount(int bits);

} // namespace gifimage
