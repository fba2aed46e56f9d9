#pragma once
// The lookups that go by brightness alone: 256 greys and black-and-white. Both weigh the
// channels 77 : 150 : 29 (red, green, blue; 256 in all), so the sum fits 16 bits and a shift
// by 8 gives the grey level.

#include <cstdint>

#include "gif/color/color_lookup.h"

namespace gifimage {

constexpr int LuminanceSum(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 29 * blue + 150 * green + 77 * red;
}

// Matches Gray256Palette: entry y is the grey (y, y, y).
class TGrayScaleLookup final : public TColorLookup {
public:
    explicit TGrayScaleLookup(host::gdi::HPALETTE palette);
    std::string ClassName() const override { return "TGrayScaleLookup"; }

    std::uint8_t MatchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                            std::uint8_t& outRed, std::uint8_t& outGreen,
                            std::uint8_t& outBlue) override;
};

// Matches BlackWhitePalette: a sum above 32512 (127 x 256, the grey 127) is white.
class TMonochromeLookup final : public TColorLookup {
public:
    explicit TMonochromeLookup(host::gdi::HPALETTE palette);
    std::string ClassName() const override { return "TMonochromeLookup"; }

    std::uint8_t MatchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                            std::uint8_t& outRed, std::uint8_t& outGreen,
                            std::uint8_t& outBlue) override;
};

} // namespace gifimage
