#pragma once
// TFloydSteinbergDitherer: error diffusion with the weights 7 (next pixel), 3 (below behind),
// 5 (below) and 1 (below ahead) over 16. The errors for the next row are gathered in running
// sums, so that each pixel writes one entry of a single error row: the entry it read, which
// then holds the finished error of the column behind it.

#include <array>
#include <vector>

#include "gif/color/dither_engine.h"

namespace gifimage {

class TFloydSteinbergDitherer final : public TDitherEngine {
public:
    TFloydSteinbergDitherer(int rowWidth, TColorLookup& lookup);
    std::string ClassName() const override { return "TFloydSteinbergDitherer"; }

    std::uint8_t MapPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                          std::uint8_t& outRed, std::uint8_t& outGreen,
                          std::uint8_t& outBlue) override;
    void EndRow() override;
    void SkipPixel() override;
    void MapRow(const std::uint8_t* bgrRow, std::uint8_t* indexRow) override {
        WalkRow(*this, bgrRow, indexRow);
    }

private:
    using Channels = std::array<int, 3>; // red, green, blue

    // Writes the finished entry behind the current pixel and moves the sums on by its error.
    void PassError(Channels& entry, const Channels& error);

    // RowWidth() + 2 entries of three channels; a row running right to left reads entry
    // x + 2 for column x, one running left to right entry x, so entries 0 and RowWidth() + 1
    // are the margins.
    std::vector<Channels> RowErrors_;
    int ErrorPos_ = 0;
    Channels CarryError_{};       // 7/16 of the last error, for the next pixel of the row
    Channels BelowError_{};       // the last error (its 1/16 part, for the entry after next)
    Channels BelowBehindError_{}; // waiting for the entry behind the current one
};

} // namespace gifimage
