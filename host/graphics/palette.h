#pragma once
// Device palettes: ordered lists of colours behind a handle of the drawing-object table.

#include <cstdint>
#include <vector>

#include "host/core/gdi_objects.h"

namespace host::gdi {

// Entry flags.
inline constexpr std::uint8_t PC_RESERVED = 0x01;
inline constexpr std::uint8_t PC_EXPLICIT = 0x02;
inline constexpr std::uint8_t PC_NOCOLLAPSE = 0x04;

struct PALETTEENTRY {
    std::uint8_t peRed;
    std::uint8_t peGreen;
    std::uint8_t peBlue;
    std::uint8_t peFlags;
    friend bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};
static_assert(sizeof(PALETTEENTRY) == 4);

// A logical palette of up to 256 entries; palNumEntries says how many are used.
struct LOGPALETTE {
    std::uint16_t palVersion = 0x300;
    std::uint16_t palNumEntries = 0;
    PALETTEENTRY palPalEntry[256] = {};
};

class PaletteObject : public GdiObject {
public:
    explicit PaletteObject(std::vector<PALETTEENTRY> entries) : Entries(std::move(entries)) {}
    ObjectType Type() const override { return OBJ_PAL; }
    std::vector<PALETTEENTRY> Entries;
};

// A new palette with the first palNumEntries entries; 0 for a palette without entries.
HPALETTE CreatePalette(const LOGPALETTE& logPalette);

// Copies up to count entries from index start into entries and answers how many were copied.
// With entries null it answers the number of entries of the palette; 0 for a bad handle.
unsigned GetPaletteEntries(HPALETTE palette, unsigned start, unsigned count, PALETTEENTRY* entries);

// The 256-colour halftone palette: a 6 x 6 x 6 colour cube, the 20 system colours and 20 greys.
// The device context is not consulted: every screen gets the same palette.
HPALETTE CreateHalftonePalette(HDC dc);

// The 20 colours of the default palette: the first ten and last ten of a 256-colour system
// palette.
const std::vector<PALETTEENTRY>& SystemPaletteColors();

} // namespace host::gdi

namespace host {

// A new palette with the entries of palette; 0 for a bad or empty one. The caller owns it.
gdi::HPALETTE CopyPalette(gdi::HPALETTE palette);

} // namespace host
