#include "gif/color/fast_color_lookup.h"

#include <algorithm>
#include <cstdlib>

namespace gifimage {

TFastColorLookup::TFastColorLookup(host::gdi::HPALETTE palette)
    : TColorLookup(palette), InverseCache_(std::make_unique<std::int16_t[]>(kKeyCount)) {
    ColorCount_ =
        static_cast<int>(host::gdi::GetPaletteEntries(palette, 0, 256, PaletteCopy_.data()));
    std::fill_n(InverseCache_.get(), kKeyCount, std::int16_t{-1});
    // A palette colour owns its key; the lower index wins when two share one.
    for (int i = 0; i < ColorCount_; ++i) {
        const auto& entry = PaletteCopy_[static_cast<std::size_t>(i)];
        std::int16_t& cached = InverseCache_[ColorKey(entry.peRed, entry.peGreen, entry.peBlue)];
        if (cached == -1)
            cached = static_cast<std::int16_t>(i);
    }
}

int TFastColorLookup::NearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    int bestDistance = 0x30000; // above the largest distance, 3 x 255
    int bestIndex = 0;
    for (int i = 0; i < ColorCount_; ++i) {
        const auto& entry = PaletteCopy_[static_cast<std::size_t>(i)];
        const int distance = std::abs(entry.peRed - red) + std::abs(entry.peGreen - green) +
                             std::abs(entry.peBlue - blue);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestIndex = i;
        }
    }
    return bestIndex;
}

} // namespace gifimage
