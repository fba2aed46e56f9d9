#pragma once
// TRowReader: read access to the rows of a true-colour picture, three bytes per pixel in the
// order blue, green, red, top row first. The quantizer reads its pictures through it, so that
// it works on any bitmap the drawing layer has, and on plain buffers in tests and tools.

#include <cstdint>

namespace gifimage {

class TRowReader {
public:
    virtual ~TRowReader() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Width() pixels of row 0 <= row < Height().
    virtual const std::uint8_t* ScanRow(int row) = 0;
};

} // namespace gifimage
