#include "gif/reduce/reduce_bitmap_colors.h"

#include "gif/raster/dib_reader.h"
#include "gif/raster/dib_writer.h"
#include "gif/reduce/dither_engines.h"
#include "gif/reduce/pixel_mask.h"
#include "gif/reduce/reduction_palette.h"
#include "host/graphics/palette.h"

namespace gifimage {

namespace {

// The engine's walk over a row with transparent pixels: those are stepped over, so that the
// errors of the opaque pixels stay under their own columns.
void MapRowAround(TDitherEngine& engine, const std::uint8_t* bgrRow, const std::uint8_t* leftOut,
                  std::uint8_t* indexRow) {
    std::uint8_t red, green, blue;
    for (int x = engine.Column(); x >= 0 && x < engine.RowWidth(); x = engine.Column()) {
        if (leftOut[x] != 0) {
            indexRow[x] = 0;
            engine.SkipPixel();
            continue;
        }
        const std::uint8_t* pixel = bgrRow + 3 * x;
        indexRow[x] = engine.MapPixel(pixel[2], pixel[1], pixel[0], red, green, blue);
    }
    engine.EndRow();
}

} // namespace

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
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows.ScanRow(y);
        std::uint8_t* indices = writer.ScanRow(y);
        if (leftOut != nullptr && leftOut->RowHasAny(y))
            MapRowAround(*engine, row, leftOut->Row(y), indices);
        else
            engine->MapRow(row, indices);
    }
    writer.Commit();
    // The writer always fills a table of 256 entries; the result keeps the palette's own, so
    // that 16 colours make a picture of 16 colours.
    result->SetPalette(host::CopyPalette(palette.Palette()));
    return result;
}

} // namespace gifimage
