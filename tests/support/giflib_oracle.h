#pragma once
// giflib as an independent decoder: what it makes of a GIF file, frame by frame. The one place
// the tests read giflib's results; every test that compares with giflib goes through it.

#include <cstdint>
#include <vector>

namespace testsupport {

struct OracleFrame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Interlaced = false;
    std::vector<std::uint8_t> Pixels; // row-major, de-interlaced
    // The table the frame's indices go through (its own, else the global one), as red, green,
    // blue triples; empty when the file has neither.
    std::vector<std::uint8_t> Colors;
    // The frame's own table alone; empty without one.
    std::vector<std::uint8_t> LocalColors;
    // From the frame's graphic control extension; -1 when it has no transparent colour.
    int TransparentIndex = -1;
    int Disposal = 0;
    int DelayCentiseconds = 0;
    // The extensions before the image, put back together as they stand in a file.
    std::vector<std::uint8_t> Extensions;
};

struct OracleImage {
    bool Complete = false; // giflib read the whole file without error
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> GlobalColors;
    std::vector<OracleFrame> Frames;
    // Extensions after the last image, put back together as they stand in a file.
    std::vector<std::uint8_t> TrailingExtensions;
};

// Decodes the bytes in memory (DGifOpen with a reader over them, then DGifSlurp). What giflib
// read before an error is kept; Complete says whether it read everything.
OracleImage DecodeWithGiflib(const std::vector<std::uint8_t>& bytes);

} // namespace testsupport
