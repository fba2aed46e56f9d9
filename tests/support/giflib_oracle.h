#pragma once
// giflib as an independent decoder: what it makes of a GIF file, frame by frame.

#include <cstdint>
#include <vector>

namespace testsupport {

struct OracleFrame {
    int Left, Top, Width, Height;
    bool Interlaced;
    std::vector<std::uint8_t> Pixels; // row-major, de-interlaced
    // The table the frame's indices go through (its own, else the global one), as red, green,
    // blue triples; empty when the file has neither.
    std::vector<std::uint8_t> Colors;
    // From the frame's graphic control extension; -1 when it has no transparent colour.
    int TransparentIndex = -1;
};

struct OracleImage {
    bool Complete = false; // giflib read the whole file without error
    int Width = 0, Height = 0;
    std::vector<OracleFrame> Frames;
};

OracleImage DecodeWithGiflib(const std::vector<std::uint8_t>& bytes);

} // namespace testsupport
