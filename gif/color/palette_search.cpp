#include "gif/color/palette_search.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace gifimage {

TPaletteSearch::TPaletteSearch(const std::vector<TSearchColor>& colors) {
    Positions_.resize(colors.size());
    std::iota(Positions_.begin(), Positions_.end(), 0);
    std::stable_sort(Positions_.begin(), Positions_.end(), [&colors](int a, int b) {
        return colors[static_cast<std::size_t>(a)].Brightness() <
               colors[static_cast<std::size_t>(b)].Brightness();
    });
    for (int position : Positions_) {
        Sorted_.push_back(colors[static_cast<std::size_t>(position)]);
        Brightness_.push_back(Sorted_.back().Brightness());
    }
}

int TPaletteSearch::Nearest(const TSearchColor& color) const {
    const float brightness = color.Brightness();
    const auto start = static_cast<std::size_t>(
        std::lower_bound(Brightness_.begin(), Brightness_.end(), brightness) - Brightness_.begin());
    float best = std::numeric_limits<float>::max();
    std::size_t bestAt = 0;
    // False once the colour at k, and every one beyond it, is too far.
    const auto consider = [&](std::size_t k) {
        const float d = Brightness_[k] - brightness;
        if (d * d > 3 * best)
            return false;
        const float distance = Sorted_[k].SquaredDistance(color);
        if (distance < best) {
            best = distance;
            bestAt = k;
        }
        return true;
    };
    for (std::size_t k = start; k < Sorted_.size() && consider(k); ++k) {
    }
    for (std::size_t k = start; k > 0 && consider(k - 1); --k) {
    }
    return Positions_[bestAt];
}

} // namespace gifimage
