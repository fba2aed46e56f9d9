#pragma once
// The fixed palettes of the colour-reduction methods. Each builder returns a new palette that
// the caller owns; 0 only when the platform cannot create it. The browser-safe palette is in
// browser_safe.h; the 20-colour system palette is the stock default palette, which is shared
// and not a new object.

#include "host/core/gdi_objects.h"

namespace gifimage {

// Entry i is the grey (i, i, i); no-collapse entries.
host::gdi::HPALETTE Gray256Palette();

// Black, then white; no-collapse entries.
host::gdi::HPALETTE BlackWhitePalette();

// The four system greys: black, 128, 192 and white; no-collapse entries.
host::gdi::HPALETTE SystemGray4Palette();

// The screen's halftone palette.
host::gdi::HPALETTE SystemHalftonePalette();

} // namespace gifimage
