// Bitmaps as Qt's images: an image kept from paint to paint takes over only the area asked for,
// with Qt's opaque fourth byte, and is made anew when the bitmap's size changes.

#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>

#include "desktop/surface_image.h"
#include "host/graphics/bitmap.h"

namespace {

void SetPixel(host::TBitmap& surface, int x, int y, std::uint32_t bgrx) {
    reinterpret_cast<std::uint32_t*>(surface.ScanLine(y))[x] = bgrx;
}

TEST(SurfaceImage, AnUpdateBringsOverOnlyItsArea) {
    host::TBitmap surface;
    surface.SetSize(4, 3);
    SetPixel(surface, 0, 0, 0x102030);
    QImage image;
    // The first update makes the image and brings all of it over.
    desktop::UpdateSurfaceImage(surface, QRect(3, 2, 1, 1), image);
    ASSERT_EQ(image.size(), QSize(4, 3));
    EXPECT_EQ(image.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.pixel(1, 0), 0xFFFFFFFFu); // a new bitmap is white
    SetPixel(surface, 0, 0, 0x405060);
    SetPixel(surface, 2, 1, 0x708090);
    desktop::UpdateSurfaceImage(surface, QRect(2, 1, 2, 5), image);
    EXPECT_EQ(image.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.pixel(2, 1), 0xFF708090u);
    // Another size: the image is made anew, whatever area is asked for.
    surface.SetSize(2, 2);
    desktop::UpdateSurfaceImage(surface, QRect(1, 1, 1, 1), image);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xFF405060u);
    EXPECT_EQ(desktop::SurfaceImage(surface), image);
    host::TBitmap empty;
    desktop::UpdateSurfaceImage(empty, QRect(0, 0, 1, 1), image);
    EXPECT_TRUE(image.isNull());
}

} // namespace
