#include "gif/color/kernel_ditherer.h"

#include <algorithm>

namespace gifimage {

TKernelDitherer::TKernelDitherer(int rowWidth, TColorLookup& lookup, const TDiffusionKernel& kernel)
    : TDitherEngine(rowWidth, lookup), Kernel_(kernel),
      ErrorRows_(static_cast<std::size_t>(kernel.Rows),
                 std::vector<int>(static_cast<std::size_t>(3 * (RowWidth() + 2 * kernel.Reach)))),
      Entry_(kernel.Reach) {}

std::uint8_t TKernelDitherer::MapPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                       std::uint8_t& outRed, std::uint8_t& outGreen,
                                       std::uint8_t& outBlue) {
    if (!InRow())
        return TDitherEngine::MapPixel(red, green, blue, outRed, outGreen, outBlue);
    Entry_ = Column() + Kernel_.Reach;
    const int* current = &ErrorRows_[0][static_cast<std::size_t>(3 * Entry_)];
    const int input[3] = {red, green, blue};
    const int half = Kernel_.Divisor / 2;
    int corrected[3];
    // The division truncates toward zero.
    for (int c = 0; c < 3; ++c)
        corrected[c] = ClampChannel(input[c] + (current[c] + half) / Kernel_.Divisor);

    std::uint8_t chosen[3];
    const std::uint8_t index = TDitherEngine::MapPixel(
        static_cast<std::uint8_t>(corrected[0]), static_cast<std::uint8_t>(corrected[1]),
        static_cast<std::uint8_t>(corrected[2]), chosen[0], chosen[1], chosen[2]);
    for (int c = 0; c < 3; ++c)
        Spread(c, corrected[c] - chosen[c]);
    outRed = chosen[0];
    outGreen = chosen[1];
    outBlue = chosen[2];
    return index;
}

void TKernelDitherer::Spread(int channel, int error) {
    if (error == 0)
        return;
    for (const TDiffusionTap& tap : Kernel_.Taps) {
        const int entry = Entry_ + tap.Offset * Direction();
        ErrorRows_[static_cast<std::size_t>(tap.Row)]
                  [static_cast<std::size_t>(3 * entry + channel)] += tap.Weight * error;
    }
}

void TKernelDitherer::EndRow() {
    std::fill(ErrorRows_.front().begin(), ErrorRows_.front().end(), 0);
    std::rotate(ErrorRows_.begin(), ErrorRows_.begin() + 1, ErrorRows_.end());
    TDitherEngine::EndRow();
}

} // namespace gifimage
