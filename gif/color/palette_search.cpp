#include "gif/color/palette_search.h"

#include <algorithm>
#include <numeric>

#include "gif/color/main_axis.h"

namespace gifimage {

namespace {

// The direction in which the colours spread most, from the grey axis.
TSearchColor MainAxis(const std::vector<TSearchColor>& colors) {
    double mean[3] = {};
    for (const TSearchColor& c : colors) {
        mean[0] += c.Red;
        mean[1] += c.Green;
        mean[2] += c.Blue;
    }
    for (double& m : mean)
        m /= static_cast<double>(colors.size());
    TColorCovariance covariance{};
    for (const TSearchColor& c : colors) {
        const double d[3] = {c.Red - mean[0], c.Green - mean[1], c.Blue - mean[2]};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                covariance[i][j] += d[i] * d[j];
    }
    const TColorVector axis = MainAxisOf(covariance, {1, 1, 1});
    return {static_cast<float>(axis[0]), static_cast<float>(axis[1]), static_cast<float>(axis[2])};
}

} // namespace

TPaletteSearch::TPaletteSearch(const std::vector<TSearchColor>& colors)
    : Colors_(colors), Axis_(MainAxis(colors)) {
    Positions_.resize(colors.size());
    std::iota(Positions_.begin(), Positions_.end(), 0);
    std::stable_sort(Positions_.begin(), Positions_.end(), [&](int a, int b) {
        return Along(colors[static_cast<std::size_t>(a)]) <
               Along(colors[static_cast<std::size_t>(b)]);
    });
    for (int position : Positions_) {
        Sorted_.push_back(colors[static_cast<std::size_t>(position)]);
        Along_.push_back(Along(Sorted_.back()));
    }
}

int TPaletteSearch::Nearest(const TSearchColor& color, int hint) const {
    const float along = Along(color);
    const auto start = static_cast<std::size_t>(
        std::lower_bound(Along_.begin(), Along_.end(), along) - Along_.begin());
    int best = hint >= 0 && hint < static_cast<int>(Colors_.size()) ? hint : 0;
    float bestDistance = Colors_[static_cast<std::size_t>(best)].SquaredDistance(color);
    // False once the colour at k, and every one beyond it, is too far.
    const auto consider = [&](std::size_t k) {
        const float d = Along_[k] - along;
        if (d * d > bestDistance)
            return false;
        const float distance = Sorted_[k].SquaredDistance(color);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = Positions_[k];
        }
        return true;
    };
    for (std::size_t k = start; k < Sorted_.size() && consider(k); ++k) {
    }
    for (std::size_t k = start; k > 0 && consider(k - 1); --k) {
    }
    return best;
}

} // namespace gifimage
