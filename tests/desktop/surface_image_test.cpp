// Bitmaps as Qt's images: a view shares the bitmap's pixels, a copy takes them with Qt's opaque
// fourth byte.

#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>

#include "desktop/surface_image.h"
#include "host/graphics/bitmap.h"

namespace {

void SetPixel(host::TBitmap& surface, int x, int y, std::uint32_t bgrx) {
    reinterpret_cast<std::uint32_t*>(surface.ScanLine(y))[x] = bgrx;
}

TEST(SurfaceImage, AViewFollowsTheBitmapAndACopyKeepsWhatItTook) {
    host::TBitmap surface;
    surface.SetSize(4, 3);
    SetPixel(surface, 0, 0, 0x102030);
    const QImage view = desktop::SurfaceView(surface);
    const QImage copy = desktop::SurfaceImage(surface);
    ASSERT_EQ(view.size(), QSize(4, 3));
    EXPECT_EQ(view.constBits(), surface.ScanLine(0)); // no pixel copied
    EXPECT_EQ(view.pixel(1, 0), 0xFFFFFFFFu);         // a new bitmap is white
    SetPixel(surface, 0, 0, 0x405060);
    SetPixel(surface, 2, 2, 0x708090);
    EXPECT_EQ(view.pixel(0, 0), 0xFF405060u);
    EXPECT_EQ(view.pixel(2, 2), 0xFF708090u);
    EXPECT_EQ(copy.pixel(0, 0), 0xFF102030u);
    // The copy leaves the program: its fourth byte is Qt's opaque one.
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(copy.constScanLine(0))[0], 0xFF102030u);
    host::TBitmap empty;
    EXPECT_TRUE(desktop::SurfaceView(empty).isNull());
    EXPECT_TRUE(desktop::SurfaceImage(empty).isNull());
}

} // namespace
