#pragma once
// Shared helpers of the drawing tests: images from hand-made bytes, 32-bit canvases to draw
// on, and what a bitmap holds.

#include <initializer_list>
#include <vector>

#include "gif/model/image.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"
#include "tests/support/gif_builder.h"
#include "tests/support/image_loading.h"

namespace rendertest {

using testsupport::Bytes;

using testsupport::Load;

// "GIF89a", a logical screen of width x height and a global table of the given colours
// (0xRRGGBB each; their count a power of two from 2 to 256).
inline Bytes HeaderWithColors(int width, int height, std::initializer_list<std::uint32_t> colors) {
    int bits = 0;
    while ((2 << bits) < static_cast<int>(colors.size()))
        ++bits;
    Bytes bytes{'G',
                'I',
                'F',
                '8',
                '9',
                'a',
                static_cast<std::uint8_t>(width),
                static_cast<std::uint8_t>(width >> 8),
                static_cast<std::uint8_t>(height),
                static_cast<std::uint8_t>(height >> 8),
                static_cast<std::uint8_t>(0x80 | bits),
                0,
                0};
    for (const std::uint32_t c : colors)
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                      static_cast<std::uint8_t>(c)});
    return bytes;
}

// A device-format bitmap of width x height filled with one colour (0xRRGGBB).
inline std::unique_ptr<host::TBitmap> Canvas(int width, int height, std::uint32_t color) {
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->Canvas().Brush().SetColor(static_cast<host::TColor>(
        host::RGB(static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                  static_cast<std::uint8_t>(color))));
    bitmap->SetSize(width, height);
    return bitmap;
}

// The colours of a bitmap (0xRRGGBB), row-major, top row first.
inline std::vector<std::uint32_t> Colors(host::TBitmap& bitmap) {
    std::vector<std::uint32_t> colors;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto c = static_cast<host::COLORREF>(bitmap.Canvas().Pixel(x, y));
            colors.push_back(std::uint32_t{host::GetRValue(c)} << 16 |
                             std::uint32_t{host::GetGValue(c)} << 8 | host::GetBValue(c));
        }
    return colors;
}

// The pixels of a drawing-layer bitmap handle.
inline const host::gdi::Surface& SurfaceOf(host::gdi::HBITMAP bitmap) {
    return host::gdi::FindObjectAs<host::gdi::BitmapObject>(bitmap)->Image;
}

} // namespace rendertest
