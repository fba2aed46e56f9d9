#pragma once
// Surface: the pixels of one bitmap as a plain value. Rows are stored top row first, each
// padded to a multiple of four bytes as device-independent bitmaps are. Depths 1, 4 and 8 hold
// colour-table indices (bit 7 of a byte is the leftmost pixel of 1-bit rows, the high nibble the
// left one of 4-bit rows); 15 and 16 are 5-5-5 and 5-6-5 words; 24 is blue, green, red; 32 is
// blue, green, red and an unused byte.
//
// Colours inside the drawing layer travel as 32-bit BGRX values (blue in the lowest byte), the
// layout of a 32-bit pixel, so that the hot 32-bit paths need no repacking.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/core/colors.h"

namespace host::gdi {

struct RGBQUAD {
    std::uint8_t rgbBlue;
    std::uint8_t rgbGreen;
    std::uint8_t rgbRed;
    std::uint8_t rgbReserved;
    friend bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};
static_assert(sizeof(RGBQUAD) == 4);

constexpr std::uint32_t BgrxOf(COLORREF color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
constexpr COLORREF ColorRefOf(std::uint32_t bgrx) {
    return (bgrx & 0xFF) << 16 | (bgrx & 0xFF00) | (bgrx >> 16 & 0xFF);
}
constexpr std::uint32_t BgrxOf(const RGBQUAD& q) {
    return q.rgbBlue | static_cast<std::uint32_t>(q.rgbGreen) << 8 |
           static_cast<std::uint32_t>(q.rgbRed) << 16;
}
constexpr RGBQUAD QuadOf(std::uint32_t bgrx) {
    return {static_cast<std::uint8_t>(bgrx), static_cast<std::uint8_t>(bgrx >> 8),
            static_cast<std::uint8_t>(bgrx >> 16), 0};
}

// Bytes of one stored row: whole 32-bit words.
int SurfaceRowBytes(int width, int depth);

class Surface {
public:
    // Pixels outside the limits below are refused: a wider or taller picture, or one of more
    // than MaxBytes bytes, raises EOutOfResources. The pixels start as zero bits.
    static constexpr int MaxSide = 65535;
    static constexpr std::int64_t MaxBytes = std::int64_t{1} << 30;
    static bool IsValidDepth(int depth);
    static bool Fits(int width, int height, int depth);

    Surface() = default;
    Surface(int width, int height, int depth, std::vector<RGBQUAD> colors = {});

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    int Depth() const { return Depth_; }
    // Bits one pixel takes in a row: 16 for depth 15.
    int StorageBits() const { return Depth_ == 15 ? 16 : Depth_; }
    int RowBytes() const { return RowBytes_; }
    bool IsIndexed() const { return Depth_ <= 8; }
    // A 1-bit surface without a colour table is a device monochrome bitmap: in blits its bits
    // take the colours of the drawing contexts involved.
    bool IsDeviceMono() const { return Depth_ == 1 && Colors_.empty(); }

    std::vector<RGBQUAD>& Colors() { return Colors_; }
    const std::vector<RGBQUAD>& Colors() const { return Colors_; }

    std::uint8_t* Row(int y) { return Bytes() + static_cast<std::size_t>(y) * RowBytes_; }
    const std::uint8_t* Row(int y) const {
        return Bytes() + static_cast<std::size_t>(y) * RowBytes_;
    }
    // 32-bit surfaces also as words, one per pixel.
    std::uint32_t* Row32(int y) {
        return Words_.data() + static_cast<std::size_t>(y) * RowBytes_ / 4;
    }
    const std::uint32_t* Row32(int y) const {
        return Words_.data() + static_cast<std::size_t>(y) * RowBytes_ / 4;
    }
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(Words_.data()); }
    const std::uint8_t* Bytes() const {
        return reinterpret_cast<const std::uint8_t*>(Words_.data());
    }

    // Raw pixel values: an index for indexed depths, the packed bits otherwise.
    std::uint32_t Value(int x, int y) const;
    void SetValue(int x, int y, std::uint32_t value);
    // All bits a pixel value of this depth may have (the unused byte of 32-bit pixels is not
    // among them).
    std::uint32_t ValueMask() const;

    // The colour (BGRX) a value stands for. Indices beyond the colour table are black; a device
    // monochrome surface reads 0 as black and 1 as white.
    std::uint32_t ColorOfValue(std::uint32_t value) const;
    std::uint32_t PixelColor(int x, int y) const { return ColorOfValue(Value(x, y)); }

    void Fill(std::uint32_t value);

private:
    int Width_ = 0;
    int Height_ = 0;
    int Depth_ = 32;
    int RowBytes_ = 0;
    std::vector<RGBQUAD> Colors_;
    std::vector<std::uint32_t> Words_;
};

// A copy of the picture at another depth. An indexed result takes the given table; a pixel keeps
// its index when the source is indexed too and the index lies inside that table, and takes the
// nearest table colour otherwise.
Surface ConvertSurface(const Surface& from, int depth, std::vector<RGBQUAD> table);

// Reading and writing single values in a packed row of the given storage bits (1, 4, 8, 16,
// 24 or 32).
std::uint32_t ReadRowValue(const std::uint8_t* row, int x, int bits);
void WriteRowValue(std::uint8_t* row, int x, int bits, std::uint32_t value);

// True-colour packing between BGRX and the values of depths 15, 16, 24 and 32.
std::uint32_t PackColor(int depth, std::uint32_t bgrx);
std::uint32_t UnpackColor(int depth, std::uint32_t value);

// Finds the colour-table entry nearest to a colour (an exact entry first, else the smallest
// squared distance, the first of equals). Remembers its answers, since pictures repeat colours.
class NearestColorIndex {
public:
    explicit NearestColorIndex(std::vector<RGBQUAD> colors);
    std::uint32_t operator()(std::uint32_t bgrx);

private:
    std::vector<RGBQUAD> Colors_;
    std::unordered_map<std::uint32_t, std::uint32_t> Known_;
};

// Turns colours into values of one surface's format: packing for true colour, the nearest
// table entry for indexed surfaces (black or white for device monochrome).
class ColorEncoder {
public:
    explicit ColorEncoder(const Surface& surface);
    std::uint32_t operator()(std::uint32_t bgrx);

private:
    int Depth_;
    NearestColorIndex Nearest_;
};

} // namespace host::gdi
