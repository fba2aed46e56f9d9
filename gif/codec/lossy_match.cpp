#include "gif/codec/lossy_match.h"

#include <algorithm>
#include <cmath>

namespace gifimage {

namespace {

// Codes of a GIF table: 12 bits.
constexpr std::size_t kCodeCount = 4096;

} // namespace

TLossyMatch::TLossyMatch(const std::vector<TRgb>& colors, int transparentIndex, int threshold)
    : Costs_(256 * 256, kFar), Children_(kCodeCount) {
    const std::size_t count = std::min<std::size_t>(colors.size(), 256);
    for (std::size_t a = 0; a < count; ++a)
        for (std::size_t b = 0; b < count; ++b) {
            const bool transparent = int(a) == transparentIndex || int(b) == transparentIndex;
            const double distance = Distance(colors[a], colors[b]);
            if (a == b || (!transparent && distance <= threshold))
                Costs_[a * 256 + b] = static_cast<std::uint16_t>(std::lround(distance * 10));
        }
    // Indices beyond the table match themselves only.
    for (std::size_t i = count; i < 256; ++i)
        Costs_[i * 256 + i] = 0;
}

double TLossyMatch::Distance(const TRgb& a, const TRgb& b) {
    const double red = double(a[0]) - b[0];
    const double green = double(a[1]) - b[1];
    const double blue = double(a[2]) - b[2];
    return std::sqrt((3 * red * red + 4 * green * green + 2 * blue * blue) / 9);
}

void TLossyMatch::Reset() {
    for (auto& children : Children_)
        children.clear();
}

void TLossyMatch::Added(int prefix, int pixel, int code) {
    Children_[std::size_t(prefix)].push_back(
        {static_cast<std::uint8_t>(pixel), static_cast<std::int16_t>(code)});
}

int TLossyMatch::NearCode(int prefix, int pixel) const {
    int best = -1;
    std::uint16_t bestCost = kFar;
    for (const TChild& child : Children_[std::size_t(prefix)]) {
        const std::uint16_t cost = Cost(child.Pixel, pixel);
        if (cost < bestCost) {
            best = child.Code;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace gifimage
