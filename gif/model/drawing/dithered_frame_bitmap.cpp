// The dithered route of building a frame bitmap: every pixel's colour mapped to the 216-colour
// browser-safe palette with Floyd-Steinberg error diffusion, for displays of at most 256
// colours. Transparent pixels take no part in the diffusion; their bytes get a fill index.

#include <cstring>
#include <optional>

#include "gif/color/browser_safe.h"
#include "gif/color/floyd_steinberg_ditherer.h"
#include "gif/model/color_map.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/raster/dib_writer.h"
#include "gif/raster/frame_mask.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

namespace {

// The byte transparent pixels get, which the mask hides whenever the frame is drawn
// transparently: one past the place of the transparent colour's nearest browser-safe colour
// (white gives 216, black gives 1).
std::uint8_t FillIndex(const TGIFColor& color) {
    return static_cast<std::uint8_t>((BrowserSafeIndex(color.Red, color.Green, color.Blue) + 1) %
                                     256);
}

// Indices beyond the table (a damaged file) stand for black, as in the plain route, whose
// colour table has zero entries there.
TGIFColor ColorAt(const TGIFColorMap& colors, std::uint8_t index) {
    return index < colors.EntryCount() ? colors.Entries()[index] : TGIFColor{0, 0, 0};
}

} // namespace

std::unique_ptr<host::TBitmap> TFrameRendering::BuildDitheredBitmap() {
    const int width = Frame_.FrameWidth();
    const int height = Frame_.FrameHeight();
    auto bitmap = std::make_unique<host::TBitmap>();
    const host::gdi::HPALETTE palette = FramePalette();
    TNetscapeColorLookup lookup(palette);
    TFloydSteinbergDitherer ditherer(width, lookup);
    TDIBWriter writer(*bitmap, host::pf8bit, width, height, palette);
    const TGIFColorMap& colors = Frame_.EffectiveColorMap();
    std::optional<TFrameMaskBits> mask;
    std::uint8_t transparentIndex = 0;
    std::uint8_t fillIndex = 0;
    if (MaskDue()) {
        mask.emplace(width, height);
        transparentIndex = Frame_.ControlExtension()->TransparentIndex();
        fillIndex = FillIndex(ColorAt(colors, transparentIndex));
    }
    std::uint8_t red, green, blue;
    for (int y = 0; y < height; ++y) {
        RowProgress(y, height);
        const std::uint8_t* indices = Frame_.Pixels() + std::int64_t{y} * width;
        std::uint8_t* row = writer.ScanRow(y);
        if (mask)
            std::memset(row, fillIndex, static_cast<std::size_t>(width));
        // Rows alternate direction: the ditherer says where this one starts and which way it
        // goes, and MapPixel moves it on.
        while (ditherer.Column() >= 0 && ditherer.Column() < width) {
            const int x = ditherer.Column();
            if (mask && indices[x] == transparentIndex) {
                mask->MarkTransparent(x, y);
                ditherer.SkipPixel();
                continue;
            }
            const TGIFColor color = ColorAt(colors, indices[x]);
            row[x] = ditherer.MapPixel(color.Red, color.Green, color.Blue, red, green, blue);
        }
        ditherer.EndRow();
    }
    FinishBuild(writer, mask ? &*mask : nullptr);
    return bitmap;
}

} // namespace gifimage
