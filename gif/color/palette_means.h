#pragma once
// TPaletteMeans: the last step of a reduction whose palette was made for the picture. Once every
// pixel has its index, each palette colour moves to the mean of the pixels that got it: for
// the indices as they stand no colour comes closer to those pixels (the mean is where their
// squared error is least), so the picture can only come closer to its original, dithered or
// not. Dithering leans on the outer colours of the palette to reach the colours beyond them,
// and those move outward, where their pixels are.
//
//     TPaletteMeans means;
//     for each row: map it, then means.AddRow(bgrRow, indexRow, leftOutRow, width);
//     host::gdi::HPALETTE moved = means.MovedPalette(palette);

#include <array>
#include <cstdint>

#include "host/core/gdi_objects.h"

namespace gifimage {

class TPaletteMeans {
public:
    // A row of blue, green, red pixels and their indices; the pixels leftOut marks (non-zero;
    // leftOut may be null) count for nothing.
    void AddRow(const std::uint8_t* bgrRow, const std::uint8_t* indexRow,
                const std::uint8_t* leftOut, int width);

    // A new palette, owned by the caller, of the entries of the one given: each entry that
    // some pixel got moved to the mean of those pixels (rounded), the others as they were.
    host::gdi::HPALETTE MovedPalette(host::gdi::HPALETTE palette) const;

private:
    struct Sum {
        std::int64_t Red = 0, Green = 0, Blue = 0, Count = 0;
    };
    std::array<Sum, 256> Sums_{};
};

} // namespace gifimage
