#include "gif/color/floyd_steinberg_ditherer.h"

namespace gifimage {

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int rowWidth, TColorLookup& lookup)
    : TDitherEngine(rowWidth, lookup), RowErrors_(static_cast<std::size_t>(RowWidth() + 2)) {}

std::uint8_t TFloydSteinbergDitherer::MapPixel(std::uint8_t red, std::uint8_t green,
                                               std::uint8_t blue, std::uint8_t& outRed,
                                               std::uint8_t& outGreen, std::uint8_t& outBlue) {
    if (!InRow())
        return TDitherEngine::MapPixel(red, green, blue, outRed, outGreen, outBlue);
    Channels& entry = RowErrors_[static_cast<std::size_t>(ErrorPos_)];
    const Channels input = {red, green, blue};
    Channels corrected;
    // The entry and the carry hold sixteenths; +8 rounds, the division truncates toward zero.
    for (int c = 0; c < 3; ++c)
        corrected[c] = ClampChannel(input[c] + (entry[c] + CarryError_[c] + 8) / 16);

    const std::uint8_t index = TDitherEngine::MapPixel(
        static_cast<std::uint8_t>(corrected[0]), static_cast<std::uint8_t>(corrected[1]),
        static_cast<std::uint8_t>(corrected[2]), outRed, outGreen, outBlue);
    PassError(entry, {corrected[0] - outRed, corrected[1] - outGreen, corrected[2] - outBlue});
    return index;
}

// Every pixel moves the running sums on, also with an error of 0: otherwise the entry would
// keep the error it just took and hand it out a second time.
void TFloydSteinbergDitherer::PassError(Channels& entry, const Channels& error) {
    for (int c = 0; c < 3; ++c) {
        const int e = error[c];
        entry[c] = BelowBehindError_[c] + 3 * e;
        BelowBehindError_[c] = BelowError_[c] + 5 * e;
        BelowError_[c] = e;
        CarryError_[c] = 7 * e;
    }
    ErrorPos_ += Direction();
}

// The error position moves with the column, as for a pixel without error.
void TFloydSteinbergDitherer::SkipPixel() {
    if (InRow())
        PassError(RowErrors_[static_cast<std::size_t>(ErrorPos_)], Channels{});
    StepColumn();
}

void TFloydSteinbergDitherer::EndRow() {
    RowErrors_[static_cast<std::size_t>(ErrorPos_)] = BelowBehindError_;
    CarryError_ = BelowError_ = BelowBehindError_ = Channels{};
    TDitherEngine::EndRow();
    ErrorPos_ = Direction() == 1 ? 0 : RowWidth() + 1;
}

} // namespace gifimage
