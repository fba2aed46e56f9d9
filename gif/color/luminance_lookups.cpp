#include "gif/color/luminance_lookups.h"

namespace gifimage {

TGrayScaleLookup::TGrayScaleLookup(host::gdi::HPALETTE palette) : TColorLookup(palette) {
    ColorCount_ = 256;
}

std::uint8_t TGrayScaleLookup::MatchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                          std::uint8_t& outRed, std::uint8_t& outGreen,
                                          std::uint8_t& outBlue) {
    const auto y = static_cast<std::uint8_t>(LuminanceSum(red, green, blue) >> 8);
    outRed = outGreen = outBlue = y;
    return y;
}

TMonochromeLookup::TMonochromeLookup(host::gdi::HPALETTE palette) : TColorLookup(palette) {
    ColorCount_ = 2;
}

std::uint8_t TMonochromeLookup::MatchColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                           std::uint8_t& outRed, std::uint8_t& outGreen,
                                           std::uint8_t& outBlue) {
    const bool white = LuminanceSum(red, green, blue) > 32512;
    outRed = outGreen = outBlue = white ? 255 : 0;
    return white ? 1 : 0;
}

} // namespace gifimage
