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

protected:
    // The kernel must outlive the engine (the kernels are static tables).
    TKernelDitherer(int rowWidth, TColorLookup& lookup, const TDiffusionKernel& kernel);

private:
    void Spread(int channel, int error);

    const TDiffusionKernel& Kernel_;
    // Kernel_.Rows rows of RowWidth() + 2 * Reach entries, three channels (red, green, blue)
    // per entry.
    std::vector<std::vector<int>> ErrorRows_;
    int Entry_ = 0; // entry of the current column: Column() + Reach
};

} // namespace gifimage
