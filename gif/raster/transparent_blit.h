#pragma once
// Transparent drawing with plain blits: copies a source area into a destination area
// (stretched when the sizes differ) and leaves the destination as it was wherever the
// monochrome mask selected into maskDC has a 1 bit. The mask is read at the source's position:
// mask pixel (maskX + i, maskY + j) belongs to source pixel (srcX + i, srcY + j).
//
// Two routes give the same pixels. The direct one is a single masked blit; the drawing layer
// does it stretched as well, so it serves every monochrome mask. The composed one blackens the
// transparent part of a copy of the source, blackens the opaque part of the destination with
// the mask and ORs the two; it converts any mask bitmap to monochrome on the way, so it also
// serves masks in colour, which a masked blit refuses.
//
// On the thread that owns the contexts. Every object made on the way is released, also when
// making one fails (EOutOfResources); the destination's text and background colours are the
// same afterwards.

#include "host/core/gdi_objects.h"

namespace gifimage {

bool TransparentBlit(host::gdi::HDC dstDC, int dstX, int dstY, int dstW, int dstH,
                     host::gdi::HDC srcDC, int srcX, int srcY, int srcW, int srcH,
                     host::gdi::HDC maskDC, int maskX, int maskY);

// The two routes on their own. Each answers false when the drawing layer refused a blit.
bool MaskedTransparentBlit(host::gdi::HDC dstDC, int dstX, int dstY, int dstW, int dstH,
                           host::gdi::HDC srcDC, int srcX, int srcY, int srcW, int srcH,
                           host::gdi::HDC maskDC, int maskX, int maskY);
bool ComposedTransparentBlit(host::gdi::HDC dstDC, int dstX, int dstY, int dstW, int dstH,
                             host::gdi::HDC srcDC, int srcX, int srcY, int srcW, int srcH,
                             host::gdi::HDC maskDC, int maskX, int maskY);

} // namespace gifimage
