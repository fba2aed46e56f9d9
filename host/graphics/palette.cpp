#include "host/graphics/palette.h"

#include <algorithm>

namespace host::gdi {

HPALETTE CreatePalette(const LOGPALETTE& logPalette) {
    const unsigned count = std::min<unsigned>(logPalette.palNumEntries, 256);
    if (count == 0)
        return 0;
    std::vector<PALETTEENTRY> entries(logPalette.palPalEntry, logPalette.palPalEntry + count);
    return AddObject(std::make_shared<PaletteObject>(std::move(entries)));
}

unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count,
                           PALETTEENTRY* entries) {
    const auto object = FindObjectAs<PaletteObject>(palette);
    if (!object)
        return 0;
    const auto total = static_cast<unsigned>(object->Entries.size());
    if (entries == nullptr)
        return total;
    if (start >= total)
        return 0;
    const unsigned n = std::min(count, total - start);
    std::copy_n(object->Entries.begin() + start, n, entries);
    return n;
}

const std::vector<PALETTEENTRY>& SystemPaletteColors() {
    static const std::vector<PALETTEENTRY> colors = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
        {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
        {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
        {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
        {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
    };
    return colors;
}

HPALETTE CreateHalftonePalette(HDC) {
    LOGPALETTE log;
    unsigned n = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                log.palPalEntry[n++] = {static_cast<std::uint8_t>(r * 51),
                                        static_cast<std::uint8_t>(g * 51),
                                        static_cast<std::uint8_t>(b * 51), 0};
    for (const auto& entry : SystemPaletteColors())
        log.palPalEntry[n++] = entry;
    // Greys between the cube's levels.
    for (int i = 1; n < 256; ++i) {
        const auto level = static_cast<std::uint8_t>(i * 12);
        log.palPalEntry[n++] = {level, level, level, 0};
    }
    log.palNumEntries = 256;
    return CreatePalette(log);
}

} // namespace host::gdi

namespace host {

gdi::HPALETTE CopyPalette(gdi::HPALETTE palette) {
    const auto object = gdi::FindObjectAs<gdi::PaletteObject>(palette);
    if (!object || object->Entries.empty())
        return 0;
    return gdi::AddObject(std::make_shared<gdi::PaletteObject>(object->Entries));
}

} // namespace host
