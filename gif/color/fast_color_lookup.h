#pragma once
// TFastColorLookup: the nearest colour of any palette, remembered per 15-bit colour. The first
// colour of each key pays for a search over the palette; every later colour of the same key is
// answered from the cache, so the search runs at most once per key.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/color/color_lookup.h"
#include "host/graphics/palette.h"

namespace gifimage {

// Five bits per channel, blue in the top bits.
constexpr int ColorKey(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (blue >> 3) << 10 | (green >> 3) << 5 | (red >> 3);
}

class TFastColorLookup final : public TColorLookup {
public:
    // An unknown palette handle gives ColorCount 0.
    explicit TFastColorLookup(host::gdi::HPALETTE palette);
    std::string ClassName() const override { return "TFastColorLookup"; }

    // A key that holds a palette colour always answers with the lowest such index, even for a
    // different exact palette colour within the key.
    // Defined here so that engines that know their lookup is this one call it directly.
    std::uint8_t MatchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                            std::uint8_t& outRed, std::uint8_t& outGreen,
                            std::uint8_t& outBlue) override {
        std::int16_t& cached = InverseCache_[ColorKey(red, green, blue)];
        if (cached == -1) {
            cached = static_cast<std::int16_t>(NearestIndex(red, green, blue));
            LastFound_ = cached;
        }
        const auto& entry = PaletteCopy_[static_cast<std::size_t>(cached)];
        outRed = entry.peRed;
        outGreen = entry.peGreen;
        outBlue = entry.peBlue;
        return static_cast<std::uint8_t>(cached);
    }

private:
    static constexpr int kKeyCount = 1 << 15;

    // Smallest sum of absolute channel differences; of equal distances the lowest index wins.
    int NearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
    // The answer of the last search: pixels come in picture order, so the next colour to be
    // searched for is most often near it, and its distance lets the search stop early.
    int LastFound_ = 0;

    std::array<host::gdi::PALETTEENTRY, 256> PaletteCopy_{};
    // The palette's indices by the sum of their channels, for the search.
    struct SumOrderEntry {
        int Sum;
        std::uint8_t Index;
    };
    std::vector<SumOrderEntry> SumOrder_;
    // Palette index per colour key; -1 while no index is known.
    std::unique_ptr<std::int16_t[]> InverseCache_;
};

} // namespace gifimage
