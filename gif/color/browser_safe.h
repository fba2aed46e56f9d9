#pragma once
// The 216-colour browser-safe palette and its lookup: six levels per channel (0, 51, ... 255),
// entry r * 36 + g * 6 + b holding (51r, 51g, 51b). The lookup computes the index, so it needs
// neither the palette nor any memory.

#include <cstdint>

#include "gif/color/color_lookup.h"
#include "host/core/gdi_objects.h"

namespace gifimage {

// A new palette owned by the caller; 0 only when the platform cannot create it.
host::gdi::HPALETTE CreateBrowserSafePalette();

// The nearest level 0..5 of a channel value, never more than 25 away: 0..25 -> 0,
// 26..76 -> 1, 77..127 -> 2, 128..178 -> 3, 179..229 -> 4, 230..255 -> 5.
constexpr int BrowserSafeLevel(std::uint8_t value) {
    return (value + 25) / 51;
}

// The palette index of the nearest browser-safe colour.
constexpr int BrowserSafeIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return BrowserSafeLevel(red) * 36 + BrowserSafeLevel(green) * 6 + BrowserSafeLevel(blue);
}

class TNetscapeColorLookup final : public TColorLookup {
public:
    explicit TNetscapeColorLookup(host::gdi::HPALETTE palette);
    std::string ClassName() const override { return "TNetscapeColorLookup"; }

    std::uint8_t MatchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                            std::uint8_t& outRed, std::uint8_t& outGreen,
                            std::uint8_t& outBlue) override;
};

} // namespace gifimage
