#include "gif/color/palette_means.h"

#include "host/graphics/palette.h"

namespace gifimage {

void TPaletteMeans::AddRow(const std::uint8_t* bgrRow, const std::uint8_t* indexRow,
                           const std::uint8_t* leftOut, int width) {
    for (int x = 0; x < width; ++x, bgrRow += 3) {
        if (leftOut != nullptr && leftOut[x] != 0)
            continue;
        Sum& sum = Sums_[indexRow[x]];
        sum.Blue += bgrRow[0];
        sum.Green += bgrRow[1];
        sum.Red += bgrRow[2];
        ++sum.Count;
    }
}

host::gdi::HPALETTE TPaletteMeans::MovedPalette(host::gdi::HPALETTE palette) const {
    host::gdi::LOGPALETTE log;
    log.palNumEntries =
        static_cast<std::uint16_t>(host::gdi::GetPaletteEntries(palette, 0, 256, log.palPalEntry));
    for (std::size_t i = 0; i < log.palNumEntries; ++i) {
        const Sum& sum = Sums_[i];
        if (sum.Count == 0)
            continue;
        const auto mean = [&sum](std::int64_t total) {
            return static_cast<std::uint8_t>((total + sum.Count / 2) / sum.Count);
        };
        log.palPalEntry[i] = {mean(sum.Red), mean(sum.Green), mean(sum.Blue),
                              log.palPalEntry[i].peFlags};
    }
    return host::gdi::CreatePalette(log);
}

} // namespace gifimage
