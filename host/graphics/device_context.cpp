#include "host/graphics/device_context.h"

#include <algorithm>
#include <utility>

#include "host/graphics/screen.h"
#include "host/graphics/stock_objects.h"

namespace host::gdi {

namespace {

std::shared_ptr<DeviceContext> FindDC(HDC dc) {
    return FindObjectAs<DeviceContext>(dc);
}

// Answers the selected bitmap's surface when it is a device-independent one.
std::shared_ptr<BitmapObject> SelectedDib(HDC dc) {
    const auto context = FindDC(dc);
    if (!context || !context->Bitmap || !context->Bitmap->IsDib)
        return nullptr;
    return context->Bitmap;
}

} // namespace

DeviceContext::DeviceContext(bool memory)
    : Memory(memory), BrushHandle(GetStockObject(WHITE_BRUSH)),
      Brush(FindObjectAs<BrushObject>(BrushHandle)), Palette(GetStockObject(DEFAULT_PALETTE)) {
    if (memory) {
        BitmapHandle = DefaultBitmap();
        Bitmap = FindObjectAs<BitmapObject>(BitmapHandle);
    }
}

Surface* DrawingSurface32(const DeviceContext& context) {
    if (!context.Bitmap || context.Bitmap->ReadOnly || context.Bitmap->Image.Depth() != 32)
        return nullptr;
    return &context.Bitmap->Image;
}

Surface* DrawingSurface32(HDC dc) {
    const auto context = FindDC(dc);
    return context ? DrawingSurface32(*context) : nullptr;
}

HDC CreateCompatibleDC(HDC dc) {
    if (dc != 0 && !FindDC(dc))
        return 0;
    return AddObject(std::make_shared<DeviceContext>(true));
}

bool DeleteDC(HDC dc) {
    return FindDC(dc) && DeleteObject(dc);
}

HDC GetDC(std::uintptr_t) {
    return AddObject(std::make_shared<DeviceContext>(false));
}

int ReleaseDC(std::uintptr_t, HDC dc) {
    const auto context = FindDC(dc);
    if (!context || context->Memory)
        return 0;
    return DeleteObject(dc) ? 1 : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    const auto context = FindDC(dc);
    if (!context)
        return 0;
    if (auto bitmap = FindObjectAs<BitmapObject>(object)) {
        if (!context->Memory)
            return 0;
        const HGDIOBJ previous = context->BitmapHandle;
        context->BitmapHandle = object;
        context->Bitmap = std::move(bitmap);
        context->Selections.fetch_add(1, std::memory_order_release);
        return previous;
    }
    if (auto brush = FindObjectAs<BrushObject>(object)) {
        const HGDIOBJ previous = context->BrushHandle;
        context->BrushHandle = object;
        context->Brush = std::move(brush);
        return previous;
    }
    return 0;
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool) {
    const auto context = FindDC(dc);
    if (!context || GetObjectType(palette) != OBJ_PAL)
        return 0;
    const HPALETTE previous = context->Palette;
    context->Palette = palette;
    return previous;
}

unsigned RealizePalette(HDC dc) {
    return FindDC(dc) ? 0 : GDI_ERROR;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    const auto context = FindDC(dc);
    if (!context)
        return CLR_INVALID;
    return std::exchange(context->TextColor, color & 0x00FFFFFF);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    const auto context = FindDC(dc);
    if (!context)
        return CLR_INVALID;
    return std::exchange(context->BkColor, color & 0x00FFFFFF);
}

COLORREF GetTextColor(HDC dc) {
    const auto context = FindDC(dc);
    return context ? context->TextColor : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc) {
    const auto context = FindDC(dc);
    return context ? context->BkColor : CLR_INVALID;
}

int GetDeviceCaps(HDC dc, int index) {
    if (!FindDC(dc))
        return 0;
    const int depth = ScreenDepth();
    const bool palettized = depth <= 8;
    switch (index) {
    case BITSPIXEL:
        return depth;
    case PLANES:
        return 1;
    case NUMCOLORS:
        // A palette device reserves its static colours; a true-colour device has no count.
        return palettized ? std::min(1 << depth, 20) : -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
               RC_STRETCHDIB | (palettized ? RC_PALETTE : 0);
    case SIZEPALETTE:
        return palettized ? 1 << depth : 0;
    default:
        return 0;
    }
}

bool GdiFlush() {
    return true;
}

unsigned GetDIBColorTable(HDC dc, unsigned start, unsigned count, RGBQUAD* colors) {
    const auto bitmap = SelectedDib(dc);
    if (!bitmap)
        return 0;
    const auto& table = bitmap->Image.Colors();
    if (start >= table.size())
        return 0;
    const auto n = std::min<std::size_t>(count, table.size() - start);
    std::copy_n(table.begin() + start, n, colors);
    return static_cast<unsigned>(n);
}

unsigned SetDIBColorTable(HDC dc, unsigned start, unsigned count, const RGBQUAD* colors) {
    const auto bitmap = SelectedDib(dc);
    if (!bitmap || !bitmap->Image.IsIndexed())
        return 0;
    auto& table = bitmap->Image.Colors();
    const std::size_t capacity = std::size_t{1} << bitmap->Image.Depth();
    if (start >= capacity)
        return 0;
    const auto n = std::min<std::size_t>(count, capacity - start);
    if (table.size() < start + n)
        table.resize(start + n, RGBQUAD{0, 0, 0, 0});
    std::copy_n(colors, n, table.begin() + start);
    return static_cast<unsigned>(n);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    const auto context = FindDC(dc);
    if (!context || width < 1 || height < 1)
        return 0;
    if (!context->Bitmap)
        return CreateBitmap(width, height, 1, DeviceDepth, nullptr);
    const Surface& model = context->Bitmap->Image;
    if (context->Bitmap->IsDib)
        return CreateDIBSurface(width, height, model.Depth(), model.Colors());
    return CreateBitmap(width, height, 1, static_cast<unsigned>(model.Depth()), nullptr);
}

} // namespace host::gdi
