#pragma once
// Plain copies and fills of 32-bit surfaces, for drawing code that keeps pictures of its own
// (a painter's buffers): each row goes across with one memory copy. The unused byte of each
// pixel is copied as it is, so the source's must be zero, as every blit and fill of the drawing
// layer leaves them. Both clip as a blit does: only pixels inside both surfaces are drawn.

#include <cstdint>

#include "host/core/types.h"
#include "host/graphics/surface.h"

namespace host::gdi {

// Copies the from area of source to dest, its top-left corner at (x, y). The surfaces are not
// the same one.
void CopyPixels32(Surface& dest, int x, int y, const Surface& source, const TRect& from);

// Gives every pixel of area the value (blue, green, red, 0).
void FillPixels32(Surface& dest, const TRect& area, std::uint32_t value);

} // namespace host::gdi
