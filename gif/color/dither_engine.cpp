#include "gif/color/dither_engine.h"

#include <algorithm>

namespace gifimage {

TDitherEngine::TDitherEngine(int rowWidth, TColorLookup& lookup)
    : Matcher_(lookup), RowWidth_(std::max(rowWidth, 0)) {}

std::uint8_t TDitherEngine::MapPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                     std::uint8_t& outRed, std::uint8_t& outGreen,
                                     std::uint8_t& outBlue) {
    const std::uint8_t index = Matcher_.MatchColor(red, green, blue, outRed, outGreen, outBlue);
    StepColumn();
    return index;
}

void TDitherEngine::EndRow() {
    Direction_ = -Direction_;
    Column_ = Direction_ == 1 ? 0 : RowWidth_ - 1;
}

void TDitherEngine::MapRow(const std::uint8_t* bgrRow, std::uint8_t* indexRow) {
    WithKnownLookup(Matcher_, [&](auto& lookup) { MapRestOfRow(lookup, bgrRow, indexRow); });
}

template <class Lookup>
void TDitherEngine::MapRestOfRow(Lookup& lookup, const std::uint8_t* bgrRow,
                                 std::uint8_t* indexRow) {
    std::uint8_t red, green, blue;
    for (; InRow(); StepColumn()) {
        const std::uint8_t* pixel = bgrRow + 3 * Column_;
        indexRow[Column_] = lookup.MatchColor(pixel[2], pixel[1], pixel[0], red, green, blue);
    }
    EndRow();
}

} // namespace gifimage
