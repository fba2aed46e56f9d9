#include "gif/color/palette_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace gifimage {

namespace {

// The direction in which the colours spread most: the main axis of their covariance, found by
// repeated multiplication from the grey axis.
TSearchColor MainAxis(const std::vector<TSearchColor>& colors) {
    double mean[3] = {};
    for (const TSearchColor& c : colors) {
        mean[0] += c.Red;
        mean[1] += c.Green;
        mean[2] += c.Blue;
    }
    for (double& m : mean)
        m /= static_cast<double>(colors.size());
    double covariance[3][3] = {};
    for (const TSearchColor& c : colors) {
        const double d[3] = {c.Red - mean[0], c.Green - mean[1], c.Blue - mean[2]};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                covariance[i][j] += d[i] * d[j];
    }
    double axis[3] = {1, 1, 1};
    for (int step = 0; step < 16; ++step) {
        double next[3] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                next[i] += covariance[i][j] * axis[j];
        const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        if (length == 0) // all colours alike: any axis will do
            break;
        for (int i = 0; i < 3; ++i)
            axis[i] = next[i] / length;
    }
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    return {static_cast<float>(axis[0] / length), static_cast<float>(axis[1] / length),
            static_cast<float>(axis[2] / length)};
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
