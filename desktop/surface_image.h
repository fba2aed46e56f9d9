#pragma once
// Bitmaps of the drawing layer as Qt's images, and back: the bitmap's 32-bit device pixels (blue,
// green, red and an unused byte) and a QImage of Qt's RGB32 format have the same memory layout,
// except that Qt's fourth byte must be 0xFF where the image's pixels leave the program.

#include <QImage>

#include "host/graphics/bitmap.h"

namespace desktop {

// A copy of the pixels of a bitmap in the device format; a null image for an empty bitmap.
QImage SurfaceImage(host::TBitmap& surface);

// The pixels of a bitmap in the device format as an image that shares their memory, for a
// picture shown again and again without a copy: it follows every change of the bitmap and is
// valid as long as the bitmap keeps its size and format. Its fourth byte is the bitmap's own,
// which drawing the image onto an opaque window ignores. A null image for an empty bitmap.
QImage SurfaceView(host::TBitmap& surface);

// The image in the device format, without its transparency (a bitmap has none); an empty bitmap
// for a null image.
void LoadSurfaceImage(host::TBitmap& surface, const QImage& image);

} // namespace desktop
