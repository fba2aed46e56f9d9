#pragma once
// Shared helpers of the drawing tests: images from hand-made bytes, 32-bit canvases to draw
// on, and what a bitmap holds.

#include <initializer_list>
#include <vector>

#include "gif/model/facade/image.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"
#include "tests/support/gif_builder.h"
#include "tests/support/image_loading.h"

namespace rendertest {

using testsupport::Bytes;

using testsupport::Load;

using testsupport::HeaderWithColors;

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
