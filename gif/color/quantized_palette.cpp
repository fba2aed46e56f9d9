#include "gif/color/quantized_palette.h"

#include <algorithm>

#include "gif/color/color_quantizer.h"
#include "host/graphics/palette.h"
#include "host/graphics/stock_objects.h"

namespace gifimage {

namespace {

constexpr int kSystemColorsEachEnd = 10;
constexpr int kQuantizedWithSystem = 256 - 2 * kSystemColorsEachEnd;

// The first ten stock colours open the palette and the last ten close it, where a palette
// display keeps its static colours.
void PlaceSystemColors(host::gdi::LOGPALETTE& log) {
    host::gdi::PALETTEENTRY stock[2 * kSystemColorsEachEnd] = {};
    host::gdi::GetPaletteEntries(host::gdi::GetStockObject(host::gdi::DEFAULT_PALETTE), 0,
                                 2 * kSystemColorsEachEnd, stock);
    for (int i = 0; i < kSystemColorsEachEnd; ++i) {
        log.palPalEntry[i] = stock[i];
        log.palPalEntry[256 - kSystemColorsEachEnd + i] = stock[kSystemColorsEachEnd + i];
    }
}

} // namespace

host::gdi::HPALETTE QuantizedPalette(TRowReader& reader, int colorCount, int colorBits,
                                     bool withSystemColors) {
    host::gdi::LOGPALETTE log; // entries start black, flags 0
    int limit = std::clamp(colorCount, 1, 256);
    int offset = 0;
    if (withSystemColors) {
        log.palNumEntries = 256;
        PlaceSystemColors(log);
        limit = kQuantizedWithSystem;
        offset = kSystemColorsEachEnd;
    } else {
        log.palNumEntries = static_cast<std::uint16_t>(limit);
    }

    TColorQuantizer quantizer(limit, colorBits);
    quantizer.AddImage(reader);
    const auto colors = quantizer.ExtractPalette();
    std::copy(colors.begin(), colors.end(), log.palPalEntry + offset);
    return host::gdi::CreatePalette(log);
}

} // namespace gifimage
