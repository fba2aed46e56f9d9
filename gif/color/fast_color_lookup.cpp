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
        SumOrder_.push_back(
            {entry.peRed + entry.peGreen + entry.peBlue, static_cast<std::uint8_t>(i)});
    }
    std::sort(SumOrder_.begin(), SumOrder_.end(), [](const auto& a, const auto& b) {
        return a.Sum < b.Sum || (a.Sum == b.Sum && a.Index < b.Index);
    });
}

// The entries are searched outward from the channel sum asked for, in the order of their sums:
// the sum of absolute differences is at least the difference of the sums, so an entry whose
// sum differs by more than the best distance so far cannot be nearer, nor equally near, and
// the search stops there. (The sums spread three times as far as one channel, so the search
// stops three times sooner.) Of equal distances the lowest index wins, as in a search in index
// order.
int TFastColorLookup::NearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    // The last answer is the first guess: the nearer it is, the sooner the search stops.
    int bestIndex = LastFound_ < ColorCount_ ? LastFound_ : 0;
    const auto& guess = PaletteCopy_[static_cast<std::size_t>(bestIndex)];
    int bestDistance = std::abs(guess.peRed - red) + std::abs(guess.peGreen - green) +
                       std::abs(guess.peBlue - blue);
    const int sum = red + green + blue;
    const auto consider = [&](const SumOrderEntry& entry) {
        if (std::abs(entry.Sum - sum) > bestDistance)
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
        std::lower_bound(SumOrder_.begin(), SumOrder_.end(), sum,
                         [](const SumOrderEntry& entry, int value) { return entry.Sum < value; });
    for (auto it = start; it != SumOrder_.end() && consider(*it); ++it) {
    }
    for (auto it = start; it != SumOrder_.begin() && consider(*(it - 1)); --it) {
    }
    return bestIndex;
}

} // namespace gifimage
