#include "gif/reduce/reduce_bitmap_colors.h"

#include "gif/color/palette_means.h"
#include "gif/raster/dib_reader.h"
#include "gif/raster/dib_writer.h"
#include "gif/reduce/dither_engines.h"
#include "gif/reduce/pixel_mask.h"
#include "gif/reduce/reduction_palette.h"
#include "host/graphics/palette.h"

namespace gifimage {

host::TPixelFormat PixelFormatOf(const host::TBitmap& bitmap) {
    return bitmap.PixelFormat();
}

std::unique_ptr<host::TBitmap> ReduceBitmapColors(const host::TBitmap& source,
                                                  TReductionMethod method, TDitherMethod dither,
                                                  int bits, host::gdi::HPALETTE customPalette,
                                                  const TPixelMask* leftOut) {
    auto result = std::make_unique<host::TBitmap>();
    if (method == reduceNone) {
        result->Assign(&source);
        result->SetPixelFormat(host::pf24bit);
        return result;
    }
    if (source.Empty())
        return result;

    // The reduction reads 24-bit rows; the caller's bitmap keeps its own format.
    host::TBitmap picture;
    picture.Assign(&source);
    TDIBReader rows(picture, host::pf24bit);
    const int width = picture.Width();
    const int height = picture.Height();

    const TReductionPalette palette(method, bits, customPalette, picture, leftOut);
    const std::unique_ptr<TDitherEngine> engine = MakeDitherEngine(dither, width, palette.Lookup());
    TDIBWriter writer(*result, host::pf8bit, width, height, palette.Palette());
    // The refined palette, made to fit the picture, takes the means of what its colours got;
    // the others keep their colours.
    const bool settle = method == reduceRefined;
    TPaletteMeans means;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows.ScanRow(y);
        std::uint8_t* indices = writer.ScanRow(y);
        const std::uint8_t* out =
            leftOut != nullptr && leftOut->RowHasAny(y) ? leftOut->Row(y) : nullptr;
        MapRowLeavingOut(*engine, row, out, 0, indices);
        if (settle)
            means.AddRow(row, indices, out, width);
    }
    writer.Commit();
    // The writer always fills a table of 256 entries; the result keeps the palette's own, so
    // that 16 colours make a picture of 16 colours.
    result->SetPalette(settle ? means.MovedPalette(palette.Palette())
                              : host::CopyPalette(palette.Palette()));
    return result;
}

} // namespace gifimage
