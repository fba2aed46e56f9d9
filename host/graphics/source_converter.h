#pragma once
// Turns the pixels of a blit's source into values of the destination's format, following the
// colour rules of the raster model:
// - monochrome onto monochrome: the bits as they are;
// - colour onto monochrome: 1 (white) where the source colour equals the source context's
//   background colour, 0 everywhere else;
// - device monochrome onto colour: 0 bits take the destination context's text colour, 1 bits
//   its background colour;
// - everything else through the colour: the table entry or the unpacked value, then packed for
//   the destination or matched to its colour table (indices stay as they are between two
//   surfaces with the same table).
// Indexed sources go through a lookup table of at most 256 values made once per blit.

#include <array>
#include <cstdint>

#include "host/core/colors.h"
#include "host/graphics/surface.h"

namespace host::gdi {

class SourceConverter {
public:
    SourceConverter(const Surface& source, COLORREF sourceBkColor, const Surface& dest,
                    COLORREF destTextColor, COLORREF destBkColor);

    // Writes count destination values for the source row: the pixels at columns[0..count), or,
    // with columns null, the run starting at column first.
    void ConvertRow(const std::uint8_t* row, const int* columns, int first, int count,
                    std::uint32_t* out);

    // The destination value of each of the 256 indices of an 8-bit source; null for any other
    // source.
    const std::uint32_t* Lookup8() const {
        return Route_ == Route::Lookup8 ? Lookup_.data() : nullptr;
    }

private:
    enum class Route { Lookup8, Lookup, Copy32, Generic };
    std::uint32_t GenericValue(std::uint32_t sourceValue);

    Route Route_;
    int SourceBits_;
    int SourceDepth_;
    bool DestMono_;
    std::uint32_t SourceBk_;
    ColorEncoder Encode_;
    // Indexed sources only; zero (black) past the source's table.
    std::array<std::uint32_t, 256> Lookup_{};
};

} // namespace host::gdi
