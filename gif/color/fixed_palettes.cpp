#include "gif/color/fixed_palettes.h"

#include <array>
#include <numeric>
#include <span>

#include "host/graphics/palette.h"

namespace gifimage {

namespace {

// Greys keep their exact values when the palette is realized: the no-collapse flag.
host::gdi::HPALETTE GreyPalette(std::span<const std::uint8_t> levels) {
    host::gdi::LOGPALETTE log;
    for (const std::uint8_t v : levels)
        log.palPalEntry[log.palNumEntries++] = {v, v, v, host::gdi::PC_NOCOLLAPSE};
    return host::gdi::CreatePalette(log);
}

} // namespace

host::gdi::HPALETTE Gray256Palette() {
    std::array<std::uint8_t, 256> levels;
    std::iota(levels.begin(), levels.end(), std::uint8_t{0});
    return GreyPalette(levels);
}

host::gdi::HPALETTE BlackWhitePalette() {
    static constexpr std::uint8_t levels[] = {0, 255};
    return GreyPalette(levels);
}

host::gdi::HPALETTE SystemGray4Palette() {
    static constexpr std::uint8_t levels[] = {0, 128, 192, 255};
    return GreyPalette(levels);
}

// Every screen of this platform gets the same halftone palette, so no device context needs to
// be fetched for it.
host::gdi::HPALETTE SystemHalftonePalette() {
    return host::gdi::CreateHalftonePalette(0);
}

} // namespace gifimage
