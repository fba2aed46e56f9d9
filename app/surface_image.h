#pragma once
// How Qt sees a canvas surface: the bitmap's 32-bit device pixels (blue, green, red and an
// unused byte) as a QImage of Qt's RGB32 format, whose memory layout is the same but whose
// fourth byte must be 0xFF.

#include <QImage>

#include "host/graphics/bitmap.h"

namespace lumette {

// A copy of the pixels of a bitmap in the device format; a null image for an empty bitmap.
QImage SurfaceImage(host::TBitmap& surface);

} // namespace lumette
