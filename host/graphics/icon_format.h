#pragma once
// The icon file format: a 6-byte header (0, type 1 for icons or 2 for cursors, image count), one
// 16-byte directory entry per image (width, height, colour count, 0, planes or hotspot x, bit
// count or hotspot y, byte count, offset), then the images. An image is either a PNG file or a
// device-independent bitmap without file header whose height counts twice: first the colour
// rows (the XOR picture), then a 1-bit AND mask, 1 where the icon is transparent, both bottom
// row first with rows padded to 4 bytes.

#include <cstdint>
#include <vector>

#include "host/core/stream.h"
#include "host/graphics/surface.h"

namespace host::gdi {

inline constexpr const char* kInvalidIcon = "Icon image is not valid";
inline constexpr const char* kNoReadableIconImage = "Icon has no image that can be read";

struct IconImage {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    // A PNG image: its bytes are in Png, and Color and Mask stay empty until something decodes
    // it (the library itself reads no PNG).
    std::vector<std::uint8_t> Png;
    // 32-bit BGRX and device monochrome (1 = transparent), both Width x Height.
    Surface Color;
    Surface Mask;
    bool Readable() const { return Color.Width() > 0; }
};

// Reads every image of an icon file from the stream's position. A 32-bit image with an alpha
// channel takes its mask from it (alpha below 128 is transparent); one whose alpha bytes are
// all 0 keeps its AND mask. Raises EInvalidGraphic kInvalidIcon for data that is not an icon
// file.
std::vector<IconImage> ReadIconFile(TStream& stream);

} // namespace host::gdi
