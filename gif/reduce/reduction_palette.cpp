#include "gif/reduce/reduction_palette.h"

#include <algorithm>
#include <vector>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/color/browser_safe.h"
#include "gif/color/fast_color_lookup.h"
#include "gif/color/fixed_palettes.h"
#include "gif/color/luminance_lookups.h"
#include "gif/color/nearest_color_lookup.h"
#include "gif/color/quantized_palette.h"
#include "gif/color/refined_palette.h"
#include "gif/reduce/bitmap_row_reader.h"
#include "gif/reduce/pixel_mask.h"
#include "host/graphics/palette.h"
#include "host/graphics/stock_objects.h"

namespace gifimage {

int OptimalColorCount(int bits) {
    return 1 << std::clamp(bits, 1, 8);
}

namespace {

// The pixels that are not left out, one after the other, as a picture one pixel wide: the
// quantizer sees exactly them, in the order of the picture.
class TKeptPixels final : public TRowReader {
public:
    TKeptPixels(host::TBitmap& picture, const TPixelMask& leftOut) {
        TBitmapRowReader rows(picture);
        Pixels_.reserve(static_cast<std::size_t>(
            (std::int64_t{rows.Width()} * rows.Height() - leftOut.Count()) * 3));
        for (int y = 0; y < rows.Height(); ++y) {
            const std::uint8_t* row = rows.ScanRow(y);
            const std::uint8_t* out = leftOut.Row(y);
            for (int x = 0; x < rows.Width(); ++x)
                if (out[x] == 0)
                    Pixels_.insert(Pixels_.end(), row + 3 * x, row + 3 * x + 3);
        }
    }
    int Width() const override { return 1; }
    int Height() const override { return static_cast<int>(Pixels_.size() / 3); }
    const std::uint8_t* ScanRow(int row) override { return Pixels_.data() + 3 * row; }

private:
    std::vector<std::uint8_t> Pixels_;
};

// An optimal palette of the picture's pixels that are not left out.
template <typename MakePalette>
host::gdi::HPALETTE PaletteOfKept(host::TBitmap& picture, const TPixelMask* leftOut,
                                  MakePalette make) {
    if (leftOut != nullptr && leftOut->Any()) {
        TKeptPixels kept(picture, *leftOut);
        return make(kept);
    }
    TBitmapRowReader rows(picture);
    return make(rows);
}

host::gdi::HPALETTE Quantize(host::TBitmap& picture, const TPixelMask* leftOut, int colors,
                             bool withSystemColors) {
    return PaletteOfKept(picture, leftOut, [&](TRowReader& pixels) {
        return QuantizedPalette(pixels, colors, 8, withSystemColors);
    });
}

host::gdi::HPALETTE PaletteFor(TReductionMethod method, int bits, host::gdi::HPALETTE custom,
                               host::TBitmap& picture, const TPixelMask* leftOut) {
    const bool reserve = leftOut != nullptr && leftOut->Any();
    switch (method) {
    case reduceSystem20:
        return host::gdi::GetStockObject(host::gdi::DEFAULT_PALETTE);
    case reduceHalftone256:
        return SystemHalftonePalette();
    case reduceSystemGray4:
        return SystemGray4Palette();
    case reduceBlackWhite:
        return BlackWhitePalette();
    case reduceGray256:
        return Gray256Palette();
    case reduceBrowserSafe:
        return CreateBrowserSafePalette();
    case reduceOptimal:
        return Quantize(picture, leftOut, std::max(OptimalColorCount(bits) - (reserve ? 1 : 0), 1),
                        false);
    case reduceOptimalWithSystem:
        return Quantize(picture, leftOut, 256, true);
    case reduceRefined:
        return PaletteOfKept(picture, leftOut, [&](TRowReader& pixels) {
            return RefinedPalette(pixels, std::max(OptimalColorCount(bits) - (reserve ? 1 : 0), 1));
        });
    case reduceCustomPalette:
        return host::CopyPalette(custom);
    default:
        RaiseGIFError(messages::sInvalidReduction);
    }
}

std::unique_ptr<TColorLookup> LookupFor(TReductionMethod method, host::gdi::HPALETTE palette) {
    switch (method) {
    case reduceBlackWhite:
        return std::make_unique<TMonochromeLookup>(palette);
    case reduceGray256:
        return std::make_unique<TGrayScaleLookup>(palette);
    case reduceBrowserSafe:
        return std::make_unique<TNetscapeColorLookup>(palette);
    case reduceRefined:
        return std::make_unique<TNearestColorLookup>(palette);
    default:
        return std::make_unique<TFastColorLookup>(palette);
    }
}

} // namespace

TReductionPalette::TReductionPalette(TReductionMethod method, int bits, host::gdi::HPALETTE custom,
                                     host::TBitmap& picture, const TPixelMask* leftOut)
    : Palette_(PaletteFor(method, bits, custom, picture, leftOut)),
      Lookup_(LookupFor(method, Palette_.Get())) {
    // A palette that could not be made, or a custom one without colours, leaves nothing to
    // map to.
    if (Palette_.Get() == 0 || Lookup_->ColorCount() == 0)
        RaiseGIFError(messages::sNoReductionPalette);
}

} // namespace gifimage
