#include <gtest/gtest.h>

#include "host/graphics/blit.h"
#include "host/graphics/brush.h"
#include "host/graphics/device_context.h"
#include "host/graphics/stock_objects.h"
#include "tests/host/graphics/test_surface.h"

namespace {

using namespace host::gdi;
using host::COLORREF;
using host::RGB;
using namespace graphicstest;
using Values = std::vector<std::uint32_t>;

TEST(RasterOps, EachOperationCombinesPatternSourceAndDestinationBitwise) {
    // Source 0xFF00F0, destination 0xF0F00F, brush 0x00FFFF (all BGRX) on 32-bit pixels.
    struct Case {
        DWORD rop;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {SRCCOPY, 0xFF00F0},    {SRCAND, 0xF00000},    {SRCPAINT, 0xFFF0FF},  {SRCINVERT, 0x0FF0FF},
        {NOTSRCCOPY, 0x00FF0F}, {SRCERASE, 0x0F00F0},  {DSTINVERT, 0x0F0FF0}, {DSTCOPY, 0xF0F00F},
        {PATCOPY, 0x00FFFF},    {PATINVERT, 0xF00FF0}, {MERGECOPY, 0x0000F0}, {BLACKNESS, 0x000000},
        {WHITENESS, 0xFFFFFF},
    };
    TestSurface source(1, 1, 32);
    source.Set({0xFF00F0});
    const HBRUSH brush = CreateSolidBrush(ColorRefOf(0x00FFFF));
    for (const auto& c : cases) {
        TestSurface dest(1, 1, 32, {}, false);
        dest.Set({0xF0F00F});
        SelectObject(dest.Dc, brush);
        EXPECT_TRUE(BitBlt(dest.Dc, 0, 0, 1, 1, source.Dc, 0, 0, c.rop));
        EXPECT_EQ(dest.Values(), Values{c.expected}) << std::hex << c.rop;
        SelectObject(dest.Dc, GetStockObject(WHITE_BRUSH));
    }
    DeleteObject(brush);
}

TEST(RasterOps, IndexedDestinationsCombineTheIndices) {
    const auto table = Table({kBlack, kRed, kGreen, kBlue, 0x111111, 0x222222, 0x333333});
    TestSurface source(1, 1, 8, table), dest(1, 1, 8, table);
    source.Set({3});
    dest.Set({5});
    BitBlt(dest.Dc, 0, 0, 1, 1, source.Dc, 0, 0, SRCINVERT);
    EXPECT_EQ(dest.Values(), Values{6});
}

TEST(MonochromeRules, MonochromeSourceTakesTheDestinationsTextAndBackgroundColours) {
    TestSurface mono(2, 1, 1);
    mono.Set({0, 1});
    SetTextColor(mono.Dc, RGB(0, 255, 0)); // the source's colours play no part
    SetBkColor(mono.Dc, RGB(0, 255, 0));

    TestSurface device(2, 1, 32, {}, false);
    SetTextColor(device.Dc, RGB(255, 0, 0));
    SetBkColor(device.Dc, RGB(0, 0, 255));
    BitBlt(device.Dc, 0, 0, 2, 1, mono.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(device.Values(), (Values{kRed, kBlue}));

    // Onto an indexed bitmap the two colours become the nearest table entries.
    TestSurface indexed(2, 1, 8, Table({kBlack, 0xF00000, 0x0000F0}));
    SetTextColor(indexed.Dc, RGB(255, 0, 0));
    SetBkColor(indexed.Dc, RGB(0, 0, 255));
    BitBlt(indexed.Dc, 0, 0, 2, 1, mono.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(indexed.Values(), (Values{1, 2}));

    // A 1-bit bitmap with a colour table of its own shows its table colours instead.
    TestSurface tabled(2, 1, 1, Table({0x123456, 0x654321}));
    tabled.Set({0, 1});
    BitBlt(device.Dc, 0, 0, 2, 1, tabled.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(device.Values(), (Values{0x123456, 0x654321}));
}

TEST(MonochromeRules, ColourSourceBecomesWhiteWhereItHasTheSourceBackgroundColour) {
    TestSurface colour(4, 1, 32);
    colour.Set({kRed, kGreen, kRed, kBlue});
    SetBkColor(colour.Dc, RGB(255, 0, 0));
    TestSurface mask(4, 1, 1);
    SetBkColor(mask.Dc, RGB(0, 255, 0)); // the destination's colours play no part
    BitBlt(mask.Dc, 0, 0, 4, 1, colour.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Values(), (Values{1, 0, 1, 0}));

    TestSurface indexed(3, 1, 8, Table({kGreen, kRed}));
    indexed.Set({0, 1, 1});
    SetBkColor(indexed.Dc, RGB(255, 0, 0));
    BitBlt(mask.Dc, 0, 0, 3, 1, indexed.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.Values(), (Values{0, 1, 1, 0}));
}

TEST(MonochromeRules, MonochromeOntoMonochromeCopiesTheBits) {
    TestSurface source(3, 1, 1), dest(3, 1, 1);
    source.Set({1, 0, 1});
    SetTextColor(dest.Dc, RGB(255, 255, 255));
    SetBkColor(dest.Dc, RGB(0, 0, 0));
    BitBlt(dest.Dc, 0, 0, 3, 1, source.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.Values(), (Values{1, 0, 1}));
    BitBlt(dest.Dc, 0, 0, 3, 1, source.Dc, 0, 0, NOTSRCCOPY);
    EXPECT_EQ(dest.Values(), (Values{0, 1, 0}));
}

TEST(Formats, ColoursArePackedOrMatchedForEveryDestinationDepth) {
    // Pure colours survive every packing exactly.
    TestSurface source(3, 1, 8, Table({kRed, kGreen, kBlue}));
    source.Set({0, 1, 2});
    const std::vector<RGBQUAD> nibbles = Table({kBlack, 0xF00000, 0x00F000, 0x0000F0});
    for (const int depth : {4, 8, 15, 16, 24, 32}) {
        TestSurface dest(4, 1, depth, depth <= 8 ? nibbles : std::vector<RGBQUAD>{});
        BitBlt(dest.Dc, 1, 0, 3, 1, source.Dc, 0, 0, SRCCOPY);
        EXPECT_EQ(GetPixel(dest.Dc, 0, 0), RGB(0, 0, 0)) << depth;
        if (depth <= 8) {
            EXPECT_EQ(dest.Values(), (Values{0, 1, 2, 3})) << depth;
            continue;
        }
        EXPECT_EQ(GetPixel(dest.Dc, 1, 0), RGB(255, 0, 0)) << depth;
        EXPECT_EQ(GetPixel(dest.Dc, 2, 0), RGB(0, 255, 0)) << depth;
        EXPECT_EQ(GetPixel(dest.Dc, 3, 0), RGB(0, 0, 255)) << depth;
    }
}

TEST(Formats, ThirtyTwoBitCopiesDropTheUnusedByteAtEveryWidth) {
    // A source's rows may hold anything in the unused byte (a loaded file's alpha); a copy
    // leaves it zero. Widths cover whole blocks of four pixels and the rest.
    for (int width = 1; width <= 11; ++width) {
        TestSurface source(12, 1, 32), dest(14, 1, 32);
        std::uint32_t* from = source.Image().Row32(0);
        for (int x = 0; x < 12; ++x)
            from[x] = 0xAB000000u | static_cast<std::uint32_t>(x) * 0x010203u;
        BitBlt(dest.Dc, 2, 0, width, 1, source.Dc, 1, 0, SRCCOPY);
        const std::uint32_t* to = dest.Image().Row32(0);
        for (int x = 0; x < 14; ++x) {
            const bool drawn = x >= 2 && x < 2 + width;
            EXPECT_EQ(to[x], drawn ? static_cast<std::uint32_t>(x - 1) * 0x010203u : 0u)
                << "width " << width << ", x " << x;
        }
    }
}

TEST(Formats, IndicesStayWhenBothBitmapsShareTheirTable) {
    // Entries 0 and 1 are the same colour: matching by colour would turn 1 into 0.
    const auto table = Table({kRed, kRed, kBlue});
    TestSurface source(3, 1, 8, table), dest(3, 1, 8, table);
    source.Set({1, 0, 2});
    BitBlt(dest.Dc, 0, 0, 3, 1, source.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.Values(), (Values{1, 0, 2}));
}

TEST(MaskBlt, KeepsTheDestinationWhereTheMaskIsOne) {
    EXPECT_EQ(MAKEROP4(DSTCOPY, SRCCOPY), 0xCCAA0029u);
    TestSurface source(4, 1, 8, Table({kRed, kGreen, kBlue, kWhite}));
    source.Set({0, 1, 2, 3});
    TestSurface mask(6, 1, 1);
    mask.Set({0, 0, 1, 0, 0, 1});
    TestSurface dest(5, 1, 32, {}, false);
    dest.Set({7, 7, 7, 7, 7});
    // Mask read from (2, 0): bits 1, 0, 0, 1 over destination pixels 1 to 4.
    EXPECT_TRUE(MaskBlt(dest.Dc, 1, 0, 4, 1, source.Dc, 0, 0, mask.Bitmap, 2, 0,
                        MAKEROP4(DSTCOPY, SRCCOPY)));
    EXPECT_EQ(dest.Values(), (Values{7, 7, kGreen, kBlue, 7}));

    TestSurface colourMask(4, 1, 32);
    EXPECT_FALSE(MaskBlt(dest.Dc, 0, 0, 4, 1, source.Dc, 0, 0, colourMask.Bitmap, 0, 0,
                         MAKEROP4(DSTCOPY, SRCCOPY)));
    EXPECT_EQ(dest.Values(), (Values{7, 7, kGreen, kBlue, 7}));
    // Without a mask the foreground operation applies everywhere.
    EXPECT_TRUE(MaskBlt(dest.Dc, 0, 0, 4, 1, source.Dc, 0, 0, 0, 0, 0, MAKEROP4(SRCCOPY, DSTCOPY)));
    EXPECT_EQ(dest.Values(), (Values{kRed, kGreen, kBlue, kWhite, 7}));
}

// An 8-bit picture drawn transparently onto 32-bit pixels reads its mask a byte at a time:
// every offset of the mask inside its bytes and every width around whole bytes gives each
// pixel the colour or the background its own mask bit says.
TEST(MaskBlt, TransparentDrawingFollowsEveryMaskBitAtAnyOffsetAndWidth) {
    constexpr int kWidth = 40;
    TestSurface source(kWidth, 2, 8, Table({kRed, kGreen, kBlue, kWhite}));
    TestSurface mask(kWidth + 9, 2, 1);
    Values indices, bits;
    std::uint32_t noise = 7;
    for (int i = 0; i < 2 * kWidth; ++i)
        indices.push_back(i % 4);
    for (int i = 0; i < 2 * (kWidth + 9); ++i) {
        noise = noise * 1103515245u + 12345u;
        // Runs of whole transparent and opaque bytes, and mixed ones.
        bits.push_back(i % 32 < 8 ? 1 : i % 32 < 16 ? 0 : noise >> 16 & 1);
    }
    source.Set(indices);
    mask.Set(bits);
    const std::uint32_t colors[] = {kRed, kGreen, kBlue, kWhite};
    for (int maskX = 0; maskX < 9; ++maskX)
        for (const int width : {1, 7, 8, 9, 16, 23, kWidth}) {
            TestSurface dest(kWidth, 2, 32, {}, false);
            dest.Set(Values(2 * kWidth, 0x404040));
            ASSERT_TRUE(MaskBlt(dest.Dc, 0, 0, width, 2, source.Dc, 0, 0, mask.Bitmap, maskX, 0,
                                MAKEROP4(DSTCOPY, SRCCOPY)));
            Values expected(2 * kWidth, 0x404040);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x)
                    if (bits[static_cast<std::size_t>(y * (kWidth + 9) + maskX + x)] == 0)
                        expected[static_cast<std::size_t>(y * kWidth + x)] =
                            colors[indices[static_cast<std::size_t>(y * kWidth + x)]];
            ASSERT_EQ(dest.Values(), expected) << "mask at " << maskX << ", width " << width;
        }
}

// Transparent drawing built from plain blits: the inverted mask whitens the opaque pixels of a
// colour copy, the source is ANDed in, the mask (via black text, white background) clears the
// opaque pixels of the destination, and the copy is ORed onto it.
void ComposedTransparentBlit(HDC dest, int x, int y, int w, int h, HDC source, int sw, int sh,
                             HDC maskDC) {
    const HDC colour = CreateCompatibleDC(dest);
    const HBITMAP colourBitmap = CreateCompatibleBitmap(dest, sw, sh);
    const HGDIOBJ oldColour = SelectObject(colour, colourBitmap);
    const HDC mono = CreateCompatibleDC(0);
    const HBITMAP monoBitmap = CreateBitmap(sw, sh, 1, 1, nullptr);
    const HGDIOBJ oldMono = SelectObject(mono, monoBitmap);
    BitBlt(mono, 0, 0, sw, sh, maskDC, 0, 0, NOTSRCCOPY);
    BitBlt(colour, 0, 0, sw, sh, mono, 0, 0, SRCCOPY);
    BitBlt(colour, 0, 0, sw, sh, source, 0, 0, SRCAND);
    const COLORREF oldText = SetTextColor(dest, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(dest, RGB(255, 255, 255));
    StretchBlt(dest, x, y, w, h, maskDC, 0, 0, sw, sh, SRCAND);
    StretchBlt(dest, x, y, w, h, colour, 0, 0, sw, sh, SRCPAINT);
    SetTextColor(dest, oldText);
    SetBkColor(dest, oldBk);
    SelectObject(mono, oldMono);
    DeleteObject(monoBitmap);
    DeleteDC(mono);
    SelectObject(colour, oldColour);
    DeleteObject(colourBitmap);
    DeleteDC(colour);
}

TEST(MaskBlt, DirectAndComposedTransparentDrawingGiveTheSamePixels) {
    TestSurface source(3, 2, 8, Table({kRed, kGreen, kBlue}));
    source.Set({0, 1, 2, 2, 1, 0});
    TestSurface mask(3, 2, 1);
    mask.Set({1, 0, 0, 0, 1, 1});
    for (const int scale : {1, 2}) {
        TestSurface direct(7, 5, 32, {}, false), composed(7, 5, 32, {}, false);
        const Values background(35, 0x404040);
        direct.Set(background);
        composed.Set(background);
        EXPECT_TRUE(StretchMaskBlt(direct.Dc, 1, 1, 3 * scale, 2 * scale, source.Dc, 0, 0, 3, 2,
                                   mask.Bitmap, MAKEROP4(DSTCOPY, SRCCOPY)));
        ComposedTransparentBlit(composed.Dc, 1, 1, 3 * scale, 2 * scale, source.Dc, 3, 2, mask.Dc);
        EXPECT_EQ(direct.Values(), composed.Values()) << scale;
        EXPECT_EQ(GetTextColor(composed.Dc), RGB(0, 0, 0));
        EXPECT_EQ(GetPixel(direct.Dc, 1, 1), RGB(64, 64, 64)); // transparent
        EXPECT_EQ(GetPixel(direct.Dc, 1 + scale, 1), RGB(0, 255, 0));
    }
}

TEST(StretchBlt, ScalesUpAndDownByNearestPixel) {
    TestSurface small(2, 2, 32);
    small.Set({kRed, kGreen, kBlue, kWhite});
    TestSurface large(4, 4, 32);
    StretchBlt(large.Dc, 0, 0, 4, 4, small.Dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(large.Values(), (Values{kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen, kBlue,
                                      kBlue, kWhite, kWhite, kBlue, kBlue, kWhite, kWhite}));

    large.Set({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    StretchBlt(small.Dc, 0, 0, 2, 2, large.Dc, 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(small.Values(), (Values{5, 7, 13, 15})); // sampled at pixel centres

    // A negative width mirrors: the destination runs from x = 2 back to 0.
    TestSurface row(3, 1, 32), mirrored(3, 1, 32);
    row.Set({kRed, kGreen, kBlue});
    StretchBlt(mirrored.Dc, 2, 0, -3, 1, row.Dc, 0, 0, 3, 1, SRCCOPY);
    EXPECT_EQ(mirrored.Values(), (Values{kBlue, kGreen, kRed}));
}

TEST(StretchBlt, IndexedSourceStretchedOntoDevicePixels) {
    TestSurface source(2, 1, 8, Table({kRed, kBlue}));
    source.Set({1, 0});
    TestSurface dest(4, 3, 32, {}, false);
    StretchBlt(dest.Dc, 0, 0, 4, 3, source.Dc, 0, 0, 2, 1, SRCCOPY);
    const Values row{kBlue, kBlue, kRed, kRed};
    Values expected;
    for (int y = 0; y < 3; ++y)
        expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(dest.Values(), expected);
}

TEST(Clipping, OnlyPixelsInsideBothBitmapsAreDrawn) {
    TestSurface source(2, 2, 32);
    source.Set({1, 2, 3, 4});
    struct Case {
        int x, y, sx, sy;
        Values expected;
    };
    const Case cases[] = {
        {2, 2, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1}},   // past the destination's corner
        {-1, -1, 0, 0, {4, 0, 0, 0, 0, 0, 0, 0, 0}}, // before it
        {0, 0, -1, -1, {0, 0, 0, 0, 1, 2, 0, 3, 4}}, // source starts before its bitmap
        {0, 0, 1, 1, {4, 0, 0, 0, 0, 0, 0, 0, 0}},   // source runs past its bitmap
    };
    for (const auto& c : cases) {
        TestSurface dest(3, 3, 32);
        EXPECT_TRUE(BitBlt(dest.Dc, c.x, c.y, 3, 3, source.Dc, c.sx, c.sy, SRCCOPY));
        EXPECT_EQ(dest.Values(), c.expected) << c.x << "," << c.y << " " << c.sx << "," << c.sy;
    }
    TestSurface dest(3, 3, 32);
    EXPECT_TRUE(BitBlt(dest.Dc, 0, 0, 3, 3, source.Dc, 5, 5, SRCCOPY));
    EXPECT_EQ(dest.Values(), Values(9, 0));
    EXPECT_FALSE(BitBlt(dest.Dc, 1 << 28, 0, 1, 1, source.Dc, 0, 0, SRCCOPY));
}

TEST(Clipping, ABitmapCopiedOntoItselfReadsTheOriginalPixels) {
    TestSurface row(4, 1, 32);
    row.Set({1, 2, 3, 4});
    BitBlt(row.Dc, 1, 0, 3, 1, row.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(row.Values(), (Values{1, 1, 2, 3}));
}

TEST(PatternFill, FillRectAndPatBltPaintWithBrushes) {
    TestSurface indexed(3, 1, 8, Table({kBlack, kRed, kBlue}));
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 250));
    EXPECT_EQ(FillRect(indexed.Dc, host::Rect(1, 0, 5, 1), blue), 1);
    EXPECT_EQ(indexed.Values(), (Values{0, 2, 2}));
    FillRect(indexed.Dc, host::Rect(0, 0, 3, 1), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(indexed.Values(), (Values{0, 2, 2}));
    EXPECT_EQ(FillRect(indexed.Dc, host::Rect(0, 0, 3, 1), 0), 0);

    SelectObject(indexed.Dc, blue);
    EXPECT_FALSE(PatBlt(indexed.Dc, 0, 0, 3, 1, SRCCOPY)); // needs a source
    EXPECT_TRUE(PatBlt(indexed.Dc, 0, 0, 1, 1, PATCOPY));
    EXPECT_EQ(indexed.Values(), (Values{2, 2, 2}));
    SelectObject(indexed.Dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(blue);
}

TEST(Pixels, ReadAndWrittenAsColours) {
    TestSurface indexed(2, 1, 4, Table({kBlack, kRed}));
    EXPECT_EQ(SetPixel(indexed.Dc, 1, 0, RGB(200, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(indexed.Values(), (Values{0, 1}));
    EXPECT_EQ(GetPixel(indexed.Dc, 2, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(indexed.Dc, -1, 0, 0), CLR_INVALID);
    TestSurface mono(1, 1, 1);
    mono.Set({1});
    EXPECT_EQ(GetPixel(mono.Dc, 0, 0), RGB(255, 255, 255));
}

} // namespace
