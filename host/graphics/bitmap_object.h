#pragma once
// Bitmaps in the drawing-object table: a surface behind an HBITMAP. A device-dependent bitmap
// (DDB) has the screen's 32-bit format or is monochrome; a device-independent one (DIB) has any
// depth and, when indexed, its own colour table.

#include <memory>

#include "host/core/gdi_objects.h"
#include "host/graphics/surface.h"

namespace host::gdi {

class BitmapObject : public GdiObject {
public:
    BitmapObject(Surface image, bool dib) : Image(std::move(image)), IsDib(dib) {}
    ObjectType Type() const override { return OBJ_BITMAP; }

    Surface Image;
    bool IsDib;
    // The stock bitmap of fresh memory contexts: drawing into it is refused.
    bool ReadOnly = false;
};

// Depth of the device format: compatible bitmaps of the screen have it.
inline constexpr int DeviceDepth = 32;

// A device-dependent bitmap. Only the two device formats exist: 1 plane of 1 bit (monochrome)
// or of 32 bits. bits, when given, holds the rows top row first, each padded to 16 bits.
// Answers 0 for other formats and for sizes outside the surface limits.
HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel,
                     const void* bits);

// A device-independent bitmap of the given depth, its pixels zero, rows top row first. Indexed
// depths take the colour table (at most 2^depth entries). 0 for a bad depth or size.
HBITMAP CreateDIBSurface(int width, int height, int depth, std::vector<RGBQUAD> colors = {});

// Adds a finished surface to the table.
HBITMAP AddBitmap(Surface image, bool dib);

// The 1 x 1 monochrome bitmap that a memory drawing context starts with.
HBITMAP DefaultBitmap();

} // namespace host::gdi
