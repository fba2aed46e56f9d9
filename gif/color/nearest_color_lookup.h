#pragma once
// TNearestColorLookup: the nearest colour of any palette by squared distance, remembered per
// 18-bit colour (six bits a channel). Finer than TFastColorLookup, whose 15-bit keys cost a
// 256-colour palette about a decibel: it suits palettes made to fit the picture closely, such
// as RefinedPalette. A palette colour owns its key, so exact palette colours map to
// themselves; every other key is decided, at its first use, for the centre of its cube.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/color/color_lookup.h"
#include "gif/color/palette_search.h"
#include "host/graphics/palette.h"

namespace gifimage {

class TNearestColorLookup final : public TColorLookup {
public:
    // An unknown palette handle gives ColorCount 0.
    explicit TNearestColorLookup(host::gdi::HPALETTE palette);
    std::string ClassName() const override { return "TNearestColorLookup"; }

    // Defined here so that engines that know their lookup is this one call it directly.
    std::uint8_t MatchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                            std::uint8_t& outRed, std::uint8_t& outGreen,
                            std::uint8_t& outBlue) override {
        const int key = Key(red, green, blue);
        std::int16_t& cached = Cache_[static_cast<std::size_t>(key)];
        if (cached == -1)
            cached = static_cast<std::int16_t>(NearestToCentre(key));
        const auto& entry = PaletteCopy_[static_cast<std::size_t>(cached)];
        outRed = entry.peRed;
        outGreen = entry.peGreen;
        outBlue = entry.peBlue;
        return static_cast<std::uint8_t>(cached);
    }

    // Six bits per channel, red in the top bits.
    static constexpr int Key(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return (red >> 2) << 12 | (green >> 2) << 6 | (blue >> 2);
    }

private:
    static constexpr int kKeyCount = 1 << 18;

    int NearestToCentre(int key) const;

    std::array<host::gdi::PALETTEENTRY, 256> PaletteCopy_{};
    std::unique_ptr<TPaletteSearch> Search_; // none without colours
    // Palette index per colour key; -1 while no index is known.
    std::vector<std::int16_t> Cache_;
};

} // namespace gifimage
