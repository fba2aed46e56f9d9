#pragma once
// TFloydSteinbergDitherer: error diffusion with the weights 7 (next pixel), 3 (below behind),
// 5 (below) and 1 (below ahead) over 16. The errors for the next row are gathered in running
// sums, so that each pixel reads one entry of a single error row, its own column's, and writes
// one, the finished entry of the column behind it, which no pixel of this row reads again.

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
    // The same walk as MapPixel over the rest of the row, with the running sums held in
    // registers and a palette lookup called directly.
    void MapRow(const std::uint8_t* bgrRow, std::uint8_t* indexRow) override;

private:
    using Channels = std::array<int, 3>; // red, green, blue

    struct RunningSums {
        Channels Carry{};       // 7/16 of the last error, for the next pixel of the row
        Channels Below{};       // the last error (its 1/16 part, for the entry after next)
        Channels BelowBehind{}; // waiting for the entry behind the current one
    };

    // One pixel whose own entry is `own`: its colour corrected by the errors that reach it,
    // mapped, and its error passed on to the entry behind and the sums. Returns the index.
    template <class Lookup>
    static std::uint8_t Diffuse(Lookup& lookup, RunningSums& sums, Channels* own, int step,
                                const Channels& input, std::uint8_t& outRed, std::uint8_t& outGreen,
                                std::uint8_t& outBlue);
    template <class Lookup>
    void MapRestOfRow(Lookup& lookup, const std::uint8_t* bgrRow, std::uint8_t* indexRow);
    // Moves the sums of one channel on by its error, writing the finished entry behind.
    static void PassError(RunningSums& sums, Channels& behind, std::size_t channel, int error);

    // Column x keeps its error at entry x + 1, in both directions; entries 0 and
    // RowWidth() + 1 take the errors that fall off the edges and are never read.
    std::vector<Channels> RowErrors_;
    int ErrorPos_ = 1; // the entry of the current pixel
    RunningSums Sums_;
};

} // namespace gifimage
