#pragma once
// Drawing contexts. A memory context draws into the bitmap selected into it (a fresh one holds
// a 1 x 1 monochrome stock bitmap, so a bitmap compatible with it is monochrome, as on the
// raster model the library was written for). The screen context of GetDC has no pixels of its
// own here; it answers the display's capabilities and makes screen-compatible bitmaps.
//
// A context also carries the colours that monochrome conversions use (text and background),
// the brush of pattern operations and the selected palette. Objects selected into a context
// stay alive while selected even when their handle is deleted.

#include <atomic>
#include <cstdint>
#include <memory>

#include "host/core/colors.h"
#include "host/core/gdi_objects.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/brush.h"
#include "host/graphics/palette.h"

namespace host::gdi {

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class DeviceContext : public GdiObject {
public:
    explicit DeviceContext(bool memory);
    ObjectType Type() const override { return Memory ? OBJ_MEMDC : OBJ_DC; }
    void Released() override { Selections.fetch_add(1, std::memory_order_release); }

    // Counts the bitmaps selected into the context, and its handle's freeing: what was read of
    // the pixels it draws on holds while the count stays (see DrawingSurfaceCache).
    std::atomic<std::uint32_t> Selections = 0;

    const bool Memory;
    HBITMAP BitmapHandle = 0;
    std::shared_ptr<BitmapObject> Bitmap; // null for the screen context
    HBRUSH BrushHandle = 0;
    std::shared_ptr<BrushObject> Brush;
    HPALETTE Palette = 0;
    COLORREF TextColor = RGB(0, 0, 0);
    COLORREF BkColor = RGB(255, 255, 255);
};

// A memory context compatible with dc (0 means the screen); 0 when dc is not a context.
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);

// The screen's context; every call makes a new one, which ReleaseDC frees.
HDC GetDC(std::uintptr_t window);
int ReleaseDC(std::uintptr_t window, HDC dc);

// Selects a bitmap (memory contexts only) or a brush and answers the object it replaces; 0 when
// the context or the object is not suitable.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Selects a palette and answers the previous one. The background flag only matters to
// palette devices, which this layer does not drive.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool forceBackground);
// Realising maps the selected palette into the device: on a true-colour device nothing changes,
// so it answers 0 entries mapped; GDI_ERROR for a bad context.
unsigned RealizePalette(HDC dc);
inline constexpr unsigned GDI_ERROR = 0xFFFFFFFF;

// Both answer the previous colour, CLR_INVALID for a bad context.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);

enum DeviceCap {
    BITSPIXEL = 12,
    PLANES = 14,
    NUMCOLORS = 24,
    RASTERCAPS = 38,
    SIZEPALETTE = 104,
};
enum RasterCaps : int {
    RC_BITBLT = 0x0001,
    RC_BITMAP64 = 0x0008,
    RC_DI_BITMAP = 0x0080,
    RC_PALETTE = 0x0100,
    RC_DIBTODEV = 0x0200,
    RC_STRETCHBLT = 0x0800,
    RC_STRETCHDIB = 0x2000,
};
// Every context answers for the display (a memory context for the device it is compatible
// with): depth from the screen hook, one plane; palette capabilities at 8 bits and below.
int GetDeviceCaps(HDC dc, int index);

// Drawing is carried out at once, so there is never anything to flush.
bool GdiFlush();

// The colour table of the device-independent bitmap selected into dc: copies up to count
// entries from start and answers how many; 0 when the bitmap has no table.
unsigned GetDIBColorTable(HDC dc, unsigned start, unsigned count, RGBQUAD* colors);
unsigned SetDIBColorTable(HDC dc, unsigned start, unsigned count, const RGBQUAD* colors);

// The 32-bit pixels that dc draws on, for drawing code that writes them itself; null for a
// context without a bitmap, with the stock bitmap or with a bitmap of another depth. Valid while
// the bitmap stays selected; whoever writes them tells the context's canvas afterwards.
Surface* DrawingSurface32(HDC dc);
Surface* DrawingSurface32(const DeviceContext& context);

// A bitmap in the format of what dc draws on: the device format for the screen, the format
// (and colour table) of the selected bitmap for a memory context. 0 for a size below 1.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

} // namespace host::gdi
