#include "gif/model/drawing/index_colors.h"

#include "host/graphics/palette.h"
#include "host/graphics/surface.h"

namespace gifimage {

const std::uint32_t* TIndexColors::Of(host::gdi::HPALETTE palette) {
    constexpr unsigned kIndices = 256;
    if (!Colors_.empty() && palette == Palette_)
        return Colors_.data();
    host::gdi::PALETTEENTRY entries[kIndices];
    const unsigned count =
        palette != 0 ? host::gdi::GetPaletteEntries(palette, 0, kIndices, entries) : 0;
    Colors_.assign(kIndices, 0);
    for (unsigned i = 0; i < count; ++i)
        Colors_[i] = host::gdi::BgrxOf(
            host::gdi::RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0});
    Palette_ = palette;
    return Colors_.data();
}

} // namespace gifimage
