#include "gif/color/kernel_ditherer.h"

#include <algorithm>

namespace gifimage {

TKernelDitherer::TKernelDitherer(int rowWidth, TColorLookup& lookup, const TDiffusionKernel& kernel)
    : TDitherEngine(rowWidth, lookup), Kernel_(kernel),
      ErrorRows_(static_cast<std::size_t>(kernel.Rows),
                 std::vector<int>(static_cast<std::size_t>(3 * (RowWidth() + 2 * kernel.Reach)))),
      Placed_(kernel.Taps.size()) {
    PlaceTaps();
}

void TKernelDitherer::PlaceTaps() {
    for (std::size_t i = 0; i < Placed_.size(); ++i) {
        const TDiffusionTap& tap = Kernel_.Taps[i];
        int* row = ErrorRows_[static_cast<std::size_t>(tap.Row)].data();
        Placed_[i] = {row + 3 * tap.Offset * Direction(), tap.Weight};
    }
}

std::uint8_t TKernelDitherer::MapPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                       std::uint8_t& outRed, std::uint8_t& outGreen,
                                       std::uint8_t& outBlue) {
    if (!InRow())
        return TDitherEngine::MapPixel(red, green, blue, outRed, outGreen, outBlue);
    const int entry = 3 * (Column() + Kernel_.Reach);
    const int* current = ErrorRows_[0].data() + entry;
    const int input[3] = {red, green, blue};
    const int half = Kernel_.Divisor / 2;
    int corrected[3];
    // The division truncates toward zero.
    for (int c = 0; c < 3; ++c)
        corrected[c] = ClampChannel(input[c] + (current[c] + half) / Kernel_.Divisor);

    const std::uint8_t index = TDitherEngine::MapPixel(
        static_cast<std::uint8_t>(corrected[0]), static_cast<std::uint8_t>(corrected[1]),
        static_cast<std::uint8_t>(corrected[2]), outRed, outGreen, outBlue);
    const int error[3] = {corrected[0] - outRed, corrected[1] - outGreen, corrected[2] - outBlue};
    if (error[0] != 0 || error[1] != 0 || error[2] != 0)
        Spread(error, entry);
    return index;
}

void TKernelDitherer::Spread(const int* error, int entry) {
    for (const PlacedTap& tap : Placed_) {
        int* target = tap.Base + entry;
        target[0] += tap.Weight * error[0];
        target[1] += tap.Weight * error[1];
        target[2] += tap.Weight * error[2];
    }
}

void TKernelDitherer::EndRow() {
    std::fill(ErrorRows_.front().begin(), ErrorRows_.front().end(), 0);
    std::rotate(ErrorRows_.begin(), ErrorRows_.begin() + 1, ErrorRows_.end());
    TDitherEngine::EndRow();
    PlaceTaps();
}

} // namespace gifimage
