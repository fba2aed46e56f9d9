#pragma once
// Hand-made icon files for tests: each image a bitmap of 24 or 32 bits given pixel by pixel,
// with its AND mask (and, at 32 bits, an alpha channel).

#include <cstdint>
#include <vector>

namespace testsupport {

struct IconPixel {
    std::uint8_t Red, Green, Blue;
    std::uint8_t Alpha; // written only at 32 bits
    bool AndBit;        // 1: transparent by the AND mask
};

struct IconPicture {
    int Width, Height, BitCount;   // 24 or 32
    std::vector<IconPixel> Pixels; // row by row from the top
};

std::vector<std::uint8_t> IconFile(const std::vector<IconPicture>& images);

} // namespace testsupport
