#pragma once
// How Qt sees a canvas surface: the bitmap's 32-bit device pixels (blue, green, red and an
// unused byte) as a QImage of Qt's RGB32 format, whose memory layout is the same but whose
// fourth byte must be 0xFF.

#include <QImage>
#include <QRect>

#include "host/graphics/bitmap.h"

namespace lumette {

// Brings the pixels of area of a bitmap in the device format into image, which keeps the
// bitmap's size (it is made anew only when the size differs, and then all of it is brought
// over). An empty bitmap gives a null image. The image lives from paint to paint, so that a
// paint copies only what it shows and allocates nothing.
void UpdateSurfaceImage(host::TBitmap& surface, QRect area, QImage& image);

} // namespace lumette
