#pragma once
// TKernelDitherer: error diffusion by a fixed kernel over several error rows: row 0 for the
// current row, row 1 for the next, and so on. Each row has margins as wide as the kernel's
// reach at both ends, so that errors falling outside the picture land in entries no pixel
// reads, and column x always uses entry x + reach, in both directions. After a row the rows
// move up by swapping, and the old row 0, zeroed, becomes the last.

#include <span>
#include <vector>

#include "gif/color/dither_engine.h"

namespace gifimage {

// weight/divisor of a pixel's error goes to the entry at offset (counted in the direction of
// the walk) in the given error row.
struct TDiffusionTap {
    int Row;
    int Offset;
    int Weight;
};

struct TDiffusionKernel {
    int Rows;    // error rows, the current one included
    int Reach;   // largest offset either way
    int Divisor; // sum of the weights
    std::span<const TDiffusionTap> Taps;
};

class TKernelDitherer : public TDitherEngine {
public:
    std::string ClassName() const override { return "TKernelDitherer"; }

    std::uint8_t MapPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                          std::uint8_t& outRed, std::uint8_t& outGreen,
                          std::uint8_t& outBlue) override;
    void EndRow() override;
    void MapRow(const std::uint8_t* bgrRow, std::uint8_t* indexRow) override {
        WalkRow(*this, bgrRow, indexRow);
    }

protected:
    // The kernel must outlive the engine (the kernels are static tables).
    TKernelDitherer(int rowWidth, TColorLookup& lookup, const TDiffusionKernel& kernel);

private:
    // Where each tap lands for the current direction and row order: the start of its error
    // row moved by its offset, to which the current entry's position is added.
    struct PlacedTap {
        int* Base;
        int Weight;
    };

    // After every change of direction or row order.
    void PlaceTaps();
    void Spread(const int* error, int entry);

    const TDiffusionKernel& Kernel_;
    // Kernel_.Rows rows of RowWidth() + 2 * Reach entries, three channels (red, green, blue)
    // per entry.
    std::vector<std::vector<int>> ErrorRows_;
    std::vector<PlacedTap> Placed_;
};

} // namespace gifimage
