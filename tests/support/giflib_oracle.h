#pragma once
// giflib as an independent decoder: what it makes of a GIF file, frame by frame.

#include <cstdint>
#include <vector>

namespace testsupport {

struct OracleFrame {
    int Left, Top, Width, Height;
    bool Interlaced;
    std::vector<std::uint8_t> Pixels; // row-major, de-interlaced
};

struct OracleImage {
    bool Complete = false; // giflib read the whole file without error
    int Width = 0, Height = 0;
    std::vector<OracleFrame> Frames;
};

OracleImage DecodeWithGiflib(const std::vector<std::uint8_t>& bytes);

} // namespace testsupport
