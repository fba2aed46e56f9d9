#pragma once
// Block transfers between drawing contexts. Every operation clips to the destination bitmap
// and, where a source takes part, draws only the pixels whose source lies inside the source
// bitmap (and inside the mask, where one is given); the rest of the destination stays as it
// was. Stretching picks the nearest source pixel for each destination pixel (sampled at pixel
// centres); a negative width or height on either side mirrors that axis, the span then running
// from the given coordinate back to coordinate + extent + 1. A context without a
// bitmap to draw on (the screen context) draws nothing and answers false. Source and
// destination may be the same bitmap, overlapping or not.

#include "host/core/colors.h"
#include "host/core/gdi_objects.h"
#include "host/core/types.h"
#include "host/graphics/raster_ops.h"

namespace host::gdi {

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);

// Combines source and destination with the foreground operation of rop4 where the monochrome
// mask is 1 and with the background operation where it is 0; the mask pixel for destination
// (x + i, y + j) is (maskX + i, maskY + j). Without a mask this is BitBlt with the foreground
// operation. A mask that is not monochrome is refused.
bool MaskBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
             HBITMAP mask, int maskX, int maskY, DWORD rop4);

// MaskBlt with stretching: the mask is read at the source position of each pixel, so it has the
// source's size and place. Bitmaps with a transparent colour are drawn this way.
bool StretchMaskBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, HBITMAP mask, DWORD rop4);

// Pattern operations with the brush selected into the context; refused for a code that needs a
// source. A null brush paints nothing.
bool PatBlt(HDC dest, int x, int y, int width, int height, DWORD rop);

// Paints the rectangle with the brush (not the selected one); 0 when the context or brush is bad.
int FillRect(HDC dc, const TRect& rect, HBRUSH brush);

// CLR_INVALID outside the bitmap or for a context without one. SetPixel answers the colour the
// pixel got (the nearest table colour on an indexed bitmap).
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

} // namespace host::gdi
