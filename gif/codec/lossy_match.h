#pragma once
// TLossyMatch: what makes the LZW encoder lossy. Where the table knows no string of the
// current prefix followed by the true pixel, it may know the prefix followed by a pixel of a
// colour close to it; taking that string instead puts more pixels behind one code. The code
// stream stays ordinary LZW: a decoder builds the same table from the codes, and reads the
// near colour where the picture had the true one. Each pixel so changed lies within the
// threshold of its true colour; a transparent pixel is never exchanged for an opaque one, nor
// an opaque one for it.

#include <array>
#include <cstdint>
#include <vector>

namespace gifimage {

class TLossyMatch {
public:
    using TRgb = std::array<std::uint8_t, 3>;

    // The frame's table, its transparent index (-1 for none) and the largest distance
    // accepted, 0 to 200 (0: exact, as without a match).
    TLossyMatch(const std::vector<TRgb>& colors, int transparentIndex, int threshold);

    // The distance of two colours: a weighted Euclidean distance in which green counts most
    // and blue least, as the eye tells them apart; a step of one level in all three channels
    // is about 1.
    static double Distance(const TRgb& a, const TRgb& b);

    // The table starts anew (after a clear code).
    void Reset();
    // The table took code for the string prefix followed by pixel.
    void Added(int prefix, int pixel, int code);
    // The code of the table's string prefix + q with q nearest to pixel within the threshold,
    // or -1.
    int NearCode(int prefix, int pixel) const;

private:
    struct TChild {
        std::uint8_t Pixel;
        std::int16_t Code;
    };
    std::uint16_t Cost(int a, int b) const { return Costs_[std::size_t(a) * 256 + b]; }

    // The distance of each pair of indices in tenths, or kFar.
    static constexpr std::uint16_t kFar = 0xFFFF;
    std::vector<std::uint16_t> Costs_;
    std::vector<std::vector<TChild>> Children_;
};

} // namespace gifimage
