#include "gif/color/floyd_steinberg_ditherer.h"

namespace gifimage {

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int rowWidth, TColorLookup& lookup)
    : TDitherEngine(rowWidth, lookup), RowErrors_(static_cast<std::size_t>(RowWidth() + 2)) {}

std::uint8_t TFloydSteinbergDitherer::MapPixel(std::uint8_t red, std::uint8_t green,
                                               std::uint8_t blue, std::uint8_t& outRed,
                                               std::uint8_t& outGreen, std::uint8_t& outBlue) {
    if (!InRow())
        return TDitherEngine::MapPixel(red, green, blue, outRed, outGreen, outBlue);
    const Channels& own = RowErrors_[static_cast<std::size_t>(ErrorPos_)];
    const Channels input = {red, green, blue};
    Channels corrected;
    // The entry and the carry hold sixteenths; +8 rounds, the division truncates toward zero.
    for (int c = 0; c < 3; ++c)
        corrected[c] = ClampChannel(input[c] + (own[c] + CarryError_[c] + 8) / 16);

    const std::uint8_t index = TDitherEngine::MapPixel(
        static_cast<std::uint8_t>(corrected[0]), static_cast<std::uint8_t>(corrected[1]),
        static_cast<std::uint8_t>(corrected[2]), outRed, outGreen, outBlue);
    PassError({corrected[0] - outRed, corrected[1] - outGreen, corrected[2] - outBlue});
    return index;
}

// Every pixel moves the running sums on, also with an error of 0: otherwise the entry behind
// would take the same error a second time.
void TFloydSteinbergDitherer::PassError(const Channels& error) {
    Channels& behind = RowErrors_[static_cast<std::size_t>(ErrorPos_ - Direction())];
    for (int c = 0; c < 3; ++c) {
        const int e = error[c];
        behind[c] = BelowBehindError_[c] + 3 * e;
        BelowBehindError_[c] = BelowError_[c] + 5 * e;
        BelowError_[c] = e;
        CarryError_[c] = 7 * e;
    }
    ErrorPos_ += Direction();
}

// The running sums and the position move on as for a pixel without error.
void TFloydSteinbergDitherer::SkipPixel() {
    if (InRow())
        PassError(Channels{});
    StepColumn();
}

// The last pixel's entry, one step back, gets what is waiting for its column; its 1/16 share
// ahead falls off the edge.
void TFloydSteinbergDitherer::EndRow() {
    RowErrors_[static_cast<std::size_t>(ErrorPos_ - Direction())] = BelowBehindError_;
    CarryError_ = BelowError_ = BelowBehindError_ = Channels{};
    TDitherEngine::EndRow();
    ErrorPos_ = Column() + 1;
}

} // namespace gifimage
