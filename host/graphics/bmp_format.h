#pragma once
// The BMP file format: a 14-byte file header, an info header (the 12-byte core form of old
// files, or the 40-byte one and its longer versions with colour masks, colour space and
// profile), a colour table for indexed pictures, then the rows, each padded to 4 bytes, bottom
// row first (or top row first when the height is negative). Pixels may be uncompressed (1, 4,
// 8, 16, 24 or 32 bits), run-length encoded (8 and 4 bits), or given by colour masks (16 and 32
// bits).

#include <cstdint>
#include <string>

#include "host/core/stream.h"
#include "host/graphics/surface.h"

namespace host::gdi {

inline constexpr const char* kInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* kUnsupportedBitmap = "Unsupported bitmap format";
inline constexpr const char* kBitmapTooLarge = "Bitmap is too large";

// Raise EInvalidGraphic with one of the texts above, followed by what is wrong with the file:
// "Bitmap image is not valid: the file ends inside its colour table".
[[noreturn]] void RaiseBitmapError(const char* text, const std::string& what);

#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    std::uint16_t bfType;
    std::uint32_t bfSize;
    std::uint16_t bfReserved1;
    std::uint16_t bfReserved2;
    std::uint32_t bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

inline constexpr std::uint16_t kBitmapFileType = 0x4D42; // "BM"

enum BitmapCompression : std::uint32_t {
    BI_RGB = 0,
    BI_RLE8 = 1,
    BI_RLE4 = 2,
    BI_BITFIELDS = 3,
};

// Reads one BMP file from the stream's position and leaves the position after its pixels.
// 16-bit pictures become depth 15 (5-5-5) or 16 (5-6-5), 32-bit ones depth 32; other colour
// masks are converted to depth 32. Raises EInvalidGraphic for data that is not a valid BMP
// (every offset and size is checked against the stream), uses a form not listed above, or
// holds more pixels than a surface may (Surface::MaxSide, Surface::MaxBytes).
Surface ReadBmp(TStream& stream);

// Writes the surface as a BMP file, bottom row first, as common writers do: depth 15 as 16 bits
// uncompressed, depth 16 with its colour masks, indexed depths with their colour table (black
// and white for device monochrome).
void WriteBmp(TStream& stream, const Surface& image);

} // namespace host::gdi
