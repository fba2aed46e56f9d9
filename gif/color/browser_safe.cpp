#include "gif/color/browser_safe.h"

#include "host/graphics/palette.h"

namespace gifimage {

host::gdi::HPALETTE CreateBrowserSafePalette() {
    host::gdi::LOGPALETTE log;
    log.palVersion = 0x300;
    log.palNumEntries = 216;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                log.palPalEntry[r * 36 + g * 6 + b] = {static_cast<std::uint8_t>(r * 51),
                                                       static_cast<std::uint8_t>(g * 51),
                                                       static_cast<std::uint8_t>(b * 51), 0};
    return host::gdi::CreatePalette(log);
}

TNetscapeColorLookup::TNetscapeColorLookup(host::gdi::HPALETTE palette) : TColorLookup(palette) {
    ColorCount_ = 216;
}

std::uint8_t TNetscapeColorLookup::MatchColor(std::uint8_t red, std::uint8_t green,
                                              std::uint8_t blue, std::uint8_t& outRed,
                                              std::uint8_t& outGreen, std::uint8_t& outBlue) {
    const int r = BrowserSafeLevel(red);
    const int g = BrowserSafeLevel(green);
    const int b = BrowserSafeLevel(blue);
    outRed = static_cast<std::uint8_t>(r * 51);
    outGreen = static_cast<std::uint8_t>(g * 51);
    outBlue = static_cast<std::uint8_t>(b * 51);
    return static_cast<std::uint8_t>(r * 36 + g * 6 + b);
}

} // namespace gifimage
