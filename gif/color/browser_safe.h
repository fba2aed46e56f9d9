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

// The level 0..5 of a channel value: 0..47 -> 0, 48..98 -> 1, ... 201..251 -> 4, 252..255 -> 5.
constexpr int BrowserSafeLevel(std::uint8_t value) {
    return (value + 3) / 51;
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
