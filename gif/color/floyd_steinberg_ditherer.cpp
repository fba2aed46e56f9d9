#include "gif/color/floyd_steinberg_ditherer.h"

namespace gifimage {

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int rowWidth, TColorLookup& lookup)
    : TDitherEngine(rowWidth, lookup), RowErrors_(static_cast<std::size_t>(RowWidth() + 2)) {}

// The channels are spelled out, not looped over, so that the sums stay in registers.
template <class Lookup>
inline std::uint8_t TFloydSteinbergDitherer::Diffuse(Lookup& lookup, RunningSums& sums,
                                                     Channels* own, int step, const Channels& input,
                                                     std::uint8_t& outRed, std::uint8_t& outGreen,
                                                     std::uint8_t& outBlue) {
    // The entry and the carry hold sixteenths; +8 rounds, the division truncates toward zero.
    const auto correct = [&](std::size_t c) {
        return ClampChannel(input[c] + ((*own)[c] + sums.Carry[c] + 8) / 16);
    };
    const std::uint8_t red = correct(0), green = correct(1), blue = correct(2);
    const std::uint8_t index = lookup.MatchColor(red, green, blue, outRed, outGreen, outBlue);
    Channels& behind = *(own - step);
    PassError(sums, behind, 0, red - outRed);
    PassError(sums, behind, 1, green - outGreen);
    PassError(sums, behind, 2, blue - outBlue);
    return index;
}

// Every pixel moves the running sums on, also with an error of 0: otherwise the entry behind
// would take the same error a second time.
inline void TFloydSteinbergDitherer::PassError(RunningSums& sums, Channels& behind,
                                               std::size_t channel, int error) {
    behind[channel] = sums.BelowBehind[channel] + 3 * error;
    sums.BelowBehind[channel] = sums.Below[channel] + 5 * error;
    sums.Below[channel] = error;
    sums.Carry[channel] = 7 * error;
}

std::uint8_t TFloydSteinbergDitherer::MapPixel(std::uint8_t red, std::uint8_t green,
                                               std::uint8_t blue, std::uint8_t& outRed,
                                               std::uint8_t& outGreen, std::uint8_t& outBlue) {
    if (!InRow())
        return TDitherEngine::MapPixel(red, green, blue, outRed, outGreen, outBlue);
    const std::uint8_t index = Diffuse(Matcher(), Sums_, RowErrors_.data() + ErrorPos_, Direction(),
                                       {red, green, blue}, outRed, outGreen, outBlue);
    ErrorPos_ += Direction();
    StepColumn();
    return index;
}

void TFloydSteinbergDitherer::MapRow(const std::uint8_t* bgrRow, std::uint8_t* indexRow) {
    WithKnownLookup(Matcher(), [&](auto& lookup) { MapRestOfRow(lookup, bgrRow, indexRow); });
}

// From where the row stands: it may have begun pixel by pixel.
template <class Lookup>
void TFloydSteinbergDitherer::MapRestOfRow(Lookup& lookup, const std::uint8_t* bgrRow,
                                           std::uint8_t* indexRow) {
    const int step = Direction();
    int x = Column();
    const int remaining = !InRow() ? 0 : step > 0 ? RowWidth() - x : x + 1;
    Channels* own = RowErrors_.data() + ErrorPos_;
    RunningSums sums = Sums_;
    std::uint8_t red, green, blue;
    for (int n = remaining; n > 0; --n, x += step, own += step) {
        const std::uint8_t* pixel = bgrRow + 3 * x;
        indexRow[x] =
            Diffuse(lookup, sums, own, step, {pixel[2], pixel[1], pixel[0]}, red, green, blue);
    }
    ErrorPos_ = static_cast<int>(own - RowErrors_.data());
    Sums_ = sums;
    EndRow();
}

// The running sums and the position move on as for a pixel without error.
void TFloydSteinbergDitherer::SkipPixel() {
    if (InRow()) {
        Channels& behind = RowErrors_[static_cast<std::size_t>(ErrorPos_ - Direction())];
        for (std::size_t c = 0; c < 3; ++c)
            PassError(Sums_, behind, c, 0);
        ErrorPos_ += Direction();
    }
    StepColumn();
}

// The last pixel's entry, one step back, gets what is waiting for its column; its 1/16 share
// ahead falls off the edge.
void TFloydSteinbergDitherer::EndRow() {
    RowErrors_[static_cast<std::size_t>(ErrorPos_ - Direction())] = Sums_.BelowBehind;
    Sums_ = RunningSums{};
    TDitherEngine::EndRow();
    ErrorPos_ = Column() + 1;
}

} // namespace gifimage
