#pragma once
// Bitmaps of the drawing layer as Qt's images, and back: the bitmap's 32-bit device pixels (blue,
// green, red and an unused byte) and a QImage of Qt's RGB32 format have the same memory layout,
// except that Qt's fourth byte must be 0xFF.

#include <QImage>
#include <QRect>

#include "host/graphics/bitmap.h"

namespace desktop {

// A copy of the pixels of a bitmap in the device format; a null image for an empty bitmap.
QImage SurfaceImage(host::TBitmap& surface);

// Brings the pixels of area of a bitmap in the device format into image, which keeps the
// bitmap's size (it is made anew only when the size differs, and then all of it is brought
// over); an empty bitmap gives a null image. For a picture shown again and again: an image
// kept from paint to paint copies only what a paint shows and allocates nothing.
void UpdateSurfaceImage(host::TBitmap& surface, QRect area, QImage& image);

// The image in the device format, without its transparency (a bitmap has none); an empty bitmap
// for a null image.
void LoadSurfaceImage(host::TBitmap& surface, const QImage& image);

} // namespace desktop
