#include <gtest/gtest.h>

#include "host/graphics/bitmap_object.h"
#include "host/graphics/blit.h"
#include "host/graphics/device_context.h"
#include "host/graphics/drawing_surface_cache.h"
#include "host/graphics/screen.h"
#include "host/graphics/stock_objects.h"
#include "tests/host/graphics/test_surface.h"

namespace {

using namespace host::gdi;
using graphicstest::Table;
using graphicstest::TestSurface;
using host::RGB;

TEST(DrawingObjects, FreedHandlesAnswerTypeZeroAndAreNeverReused) {
    const int live = LiveObjectCount();
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HDC screen = GetDC(0);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    EXPECT_EQ(GetObjectType(screen), OBJ_DC);
    EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);
    EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
    EXPECT_EQ(LiveObjectCount(), live + 4);

    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(ReleaseDC(0, screen), 1);
    for (const HGDIOBJ h : {dc, bitmap, brush, screen})
        EXPECT_EQ(GetObjectType(h), 0u);
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(LiveObjectCount(), live);
    const HDC next = CreateCompatibleDC(0);
    EXPECT_GT(next, screen);
    DeleteDC(next);

    EXPECT_EQ(CreateCompatibleDC(dc), 0u); // a freed context is no model
    for (const int stock : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, DEFAULT_PALETTE}) {
        DeleteObject(GetStockObject(stock));
        EXPECT_NE(GetObjectType(GetStockObject(stock)), 0u);
    }
}

TEST(DrawingObjects, ABitmapDeletedWhileSelectedStaysUsableUntilDeselected) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    const HGDIOBJ stock = SelectObject(dc, bitmap);
    EXPECT_EQ(stock, DefaultBitmap());
    DeleteObject(bitmap);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(9, 8, 7)), RGB(9, 8, 7));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(9, 8, 7));
    EXPECT_EQ(SelectObject(dc, stock), bitmap);
    DeleteDC(dc);
}

TEST(DeviceContext, SettersAnswerThePreviousValue) {
    TestSurface a(1, 1, 32);
    EXPECT_EQ(GetTextColor(a.Dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(a.Dc), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(a.Dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(a.Dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(a.Dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(0, RGB(7, 8, 9)), CLR_INVALID);

    const HPALETTE halftone = CreateHalftonePalette(0);
    EXPECT_EQ(SelectPalette(a.Dc, halftone, false), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(RealizePalette(a.Dc), 0u);
    EXPECT_EQ(SelectPalette(a.Dc, GetStockObject(DEFAULT_PALETTE), false), halftone);
    EXPECT_EQ(RealizePalette(0), GDI_ERROR);
    DeleteObject(halftone);

    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_EQ(SelectObject(a.Dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(a.Dc, GetStockObject(WHITE_BRUSH)), brush);
    DeleteObject(brush);

    const HDC screen = GetDC(0);
    const HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, nullptr);
    EXPECT_EQ(SelectObject(screen, bitmap), 0u); // the screen context draws on no bitmap
    EXPECT_FALSE(PatBlt(screen, 0, 0, 1, 1, BLACKNESS));
    DeleteObject(bitmap);
    ReleaseDC(0, screen);
}

TEST(DeviceContext, CompatibleBitmapsTakeTheFormatOfWhatTheContextDrawsOn) {
    auto formatOf = [](HBITMAP h) {
        const auto object = FindObjectAs<BitmapObject>(h);
        return std::make_pair(object->Image.Depth(), object->IsDib);
    };
    const HDC screen = GetDC(0);
    const HBITMAP fromScreen = CreateCompatibleBitmap(screen, 3, 2);
    EXPECT_EQ(formatOf(fromScreen), std::make_pair(32, false));

    const HDC fresh = CreateCompatibleDC(screen);
    const HBITMAP fromFresh = CreateCompatibleBitmap(fresh, 3, 2);
    EXPECT_EQ(formatOf(fromFresh), std::make_pair(1, false)); // the 1 x 1 stock bitmap's format

    TestSurface indexed(1, 1, 8, Table({0x112233, 0x445566}));
    const HBITMAP fromIndexed = CreateCompatibleBitmap(indexed.Dc, 1, 1);
    EXPECT_EQ(formatOf(fromIndexed), std::make_pair(8, true));
    EXPECT_EQ(FindObjectAs<BitmapObject>(fromIndexed)->Image.Colors(), indexed.Image().Colors());
    EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 5), 0u);

    for (const HBITMAP h : {fromScreen, fromFresh, fromIndexed})
        DeleteObject(h);
    DeleteDC(fresh);
    ReleaseDC(0, screen);
}

TEST(DeviceContext, CreateBitmapTakesRowsPaddedTo16Bits) {
    // 10 x 2 monochrome: each row two bytes of pixels; bits past pixel 9 are ignored.
    const std::uint8_t bits[] = {0b10000000, 0b01111111, 0b00000000, 0b11000000};
    const HBITMAP mask = CreateBitmap(10, 2, 1, 1, bits);
    const Surface& image = FindObjectAs<BitmapObject>(mask)->Image;
    EXPECT_TRUE(image.IsDeviceMono());
    EXPECT_EQ(image.Value(0, 0), 1u);
    EXPECT_EQ(image.Value(1, 0), 0u);
    EXPECT_EQ(image.Value(9, 0), 1u);
    EXPECT_EQ(image.Row(0)[1], 0b01000000); // padding bits cleared
    EXPECT_EQ(image.Value(8, 1), 1u);
    DeleteObject(mask);

    EXPECT_EQ(CreateBitmap(2, 2, 1, 8, nullptr), 0u);
    EXPECT_EQ(CreateBitmap(2, 2, 2, 1, nullptr), 0u);
    EXPECT_EQ(CreateBitmap(0, 2, 1, 1, nullptr), 0u);
    EXPECT_EQ(CreateBitmap(70000, 1, 1, 32, nullptr), 0u);
    EXPECT_EQ(CreateDIBSurface(2, 2, 7), 0u);
}

TEST(DeviceContext, ColorTableOfTheSelectedDib) {
    TestSurface indexed(1, 1, 8, Table({0x010203, 0x040506}));
    RGBQUAD entries[4] = {};
    EXPECT_EQ(GetDIBColorTable(indexed.Dc, 0, 256, entries), 2u);
    EXPECT_EQ(entries[1], QuadOf(0x040506));
    EXPECT_EQ(GetDIBColorTable(indexed.Dc, 2, 256, entries), 0u);
    const RGBQUAD more[] = {QuadOf(0x0A0B0C)};
    EXPECT_EQ(SetDIBColorTable(indexed.Dc, 3, 1, more), 1u);
    EXPECT_EQ(GetDIBColorTable(indexed.Dc, 0, 4, entries), 4u);
    EXPECT_EQ(entries[2], (RGBQUAD{0, 0, 0, 0}));
    EXPECT_EQ(entries[3], QuadOf(0x0A0B0C));

    TestSurface device(1, 1, 32, {}, false);
    EXPECT_EQ(GetDIBColorTable(device.Dc, 0, 4, entries), 0u);
}

TEST(DeviceContext, CapabilitiesFollowTheScreenDepthHook) {
    struct Case {
        int hook;
        int bits, numColors, sizePalette;
        bool palette;
    };
    const Case cases[] = {
        {0, 32, -1, 0, false}, // no hook: 32 bits
        {24, 24, -1, 0, false}, {16, 16, -1, 0, false}, {8, 8, 20, 256, true},
        {4, 4, 16, 16, true},   {-3, 32, -1, 0, false},
    };
    const HDC screen = GetDC(0);
    const HDC memory = CreateCompatibleDC(screen);
    for (const auto& c : cases) {
        SetScreenDepthHook(c.hook == 0 ? ScreenDepthHook{} : [&] { return c.hook; });
        for (const HDC dc : {screen, memory}) {
            EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits) << c.hook;
            EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
            EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), c.numColors) << c.hook;
            EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.sizePalette) << c.hook;
            EXPECT_EQ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0, c.palette) << c.hook;
            EXPECT_NE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHBLT, 0);
        }
    }
    SetScreenDepthHook({});
    EXPECT_EQ(GetDeviceCaps(0, BITSPIXEL), 0);
    DeleteDC(memory);
    ReleaseDC(0, screen);
}

// A painter asks for its destination's pixels every frame; the answer kept must follow every
// change of what the context draws on: another bitmap selected (a resized canvas), a bitmap of
// another depth, the stock bitmap, and the context freed.
TEST(DrawingSurfaceCache, AnswersAsDrawingSurface32AfterEveryChangeOfTheContext) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP first = CreateBitmap(4, 4, 1, 32, nullptr);
    const HBITMAP second = CreateBitmap(2, 3, 1, 32, nullptr);
    const HBITMAP indexed = CreateDIBSurface(2, 2, 8);
    DrawingSurfaceCache cache;
    EXPECT_EQ(cache.Of(dc), nullptr); // the stock bitmap
    const HGDIOBJ stock = SelectObject(dc, first);
    for (const HBITMAP bitmap : {first, second, indexed, static_cast<HBITMAP>(stock), first}) {
        SelectObject(dc, bitmap);
        SCOPED_TRACE(bitmap);
        EXPECT_EQ(cache.Of(dc), DrawingSurface32(dc));
        EXPECT_EQ(cache.Of(dc), DrawingSurface32(dc)); // and again, from what it kept
        EXPECT_TRUE(cache.IsContext(dc));
    }
    ASSERT_NE(cache.Of(dc), nullptr);
    EXPECT_EQ(cache.Of(dc)->Width(), 4);
    // A bitmap's handle freed while it is selected leaves its pixels to the context.
    DeleteObject(first);
    EXPECT_EQ(cache.Of(dc), DrawingSurface32(dc));
    EXPECT_NE(cache.Of(dc), nullptr);
    EXPECT_FALSE(cache.IsContext(first));
    EXPECT_TRUE(cache.IsContext(dc));
    DeleteDC(dc);
    EXPECT_EQ(cache.Of(dc), nullptr);
    EXPECT_FALSE(cache.IsContext(dc));
    DeleteObject(second);
    DeleteObject(indexed);
}

} // namespace
