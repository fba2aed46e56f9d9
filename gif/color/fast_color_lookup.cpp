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
        RedOrder_.push_back({entry.peRed, static_cast<std::uint8_t>(i)});
    }
    std::sort(RedOrder_.begin(), RedOrder_.end(), [](const auto& a, const auto& b) {
        return a.Red < b.Red || (a.Red == b.Red && a.Index < b.Index);
    });
}

// The entries are searched outward from the red value asked for, in red order: an entry whose
// red differs by more than the best distance so far cannot be nearer, nor equally near, and
// the search stops there. Of equal distances the lowest index wins, as in a search in index
// order.
int TFastColorLookup::NearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    int bestDistance = 0x30000; // above the largest distance, 3 x 255
    int bestIndex = 0;
    const auto consider = [&](const RedOrderEntry& entry) {
        if (std::abs(entry.Red - red) > bestDistance)
            return false;
        const auto& color = PaletteCopy_[entry.Index];
        const int distance = std::abs(color.peRed - red) + std::abs(color.peGreen - green) +
                             std::abs(color.peBlue - blue);
        if (distance < bestDistance || (distance == bestDistance && entry.Index < bestIndex)) {
            bestDistance = distance;
            bestIndex = entry.Index;
        }
        return true;
    };
    const auto start =
        std::lower_bound(RedOrder_.begin(), RedOrder_.end(), red,
                         [](const RedOrderEntry& entry, int value) { return entry.Red < value; });
    for (auto it = start; it != RedOrder_.end() && consider(*it); ++it) {
    }
    for (auto it = start; it != RedOrder_.begin() && consider(*(it - 1)); --it) {
    }
    return bestIndex;
}

} // namespace gifimage
