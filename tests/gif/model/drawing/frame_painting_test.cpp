// Drawing frames: placement, tiling and transparent blits.

#include <gtest/gtest.h>

#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/facade/sub_image.h"
#include "gif/raster/tile_layout.h"
#include "gif/raster/transparent_blit.h"
#include "host/graphics/device_context.h"
#include "host/graphics/palette.h"
#include "tests/support/drawing_test_util.h"

namespace {

using namespace gifimage;
using namespace rendertest;
using testsupport::Concat;
using testsupport::GraphicControl;
using testsupport::Header;
using testsupport::Image;
using testsupport::WithLocalTable;

TEST(ScaleFrameRect, MapsTheFrameFromTheLogicalScreenIntoTheDestination) {
    struct Case {
        int screenWidth, screenHeight;
        host::TRect dest, expected;
    };
    const Case cases[] = {
        {100, 80, host::Rect(0, 0, 200, 160), host::Rect(20, 40, 80, 120)},
        {100, 80, host::Rect(5, 5, 105, 85), host::Rect(15, 25, 45, 65)},
        {100, 80, host::Rect(0, 0, 100, 80), host::Rect(10, 20, 40, 60)},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        Load(image, Concat({Header(c.screenWidth, c.screenHeight, 2),
                            Image(10, 20, 30, 40, std::vector<std::uint8_t>(1200, 0)),
                            {0x3B}}));
        EXPECT_EQ(image.Frames().FrameAt(0)->ScaleFrameRect(c.dest), c.expected);
    }
    // A logical screen of no size makes every term -1.
    TGIFImage empty;
    TGIFSubImage frame(&empty);
    EXPECT_EQ(frame.ScaleFrameRect(host::Rect(5, 5, 10, 10)), host::Rect(4, 4, 4, 4));
}

TEST(TileLayout, ColumnByColumnFromTheStartWhileInsideTheArea) {
    // A frame at (10, 0) of 20 x 20 in a 50 x 30 screen, tiled over (0, 0, 120, 50).
    const auto tiles = TileRects(host::Rect(0, 0, 120, 50), 10, 0, 50, 30, 20, 20);
    const std::vector<host::TRect> expected = {
        host::Bounds(10, 0, 20, 20),  host::Bounds(10, 30, 20, 20), host::Bounds(60, 0, 20, 20),
        host::Bounds(60, 30, 20, 20), host::Bounds(110, 0, 20, 20), host::Bounds(110, 30, 20, 20)};
    EXPECT_EQ(tiles, expected);
    EXPECT_TRUE(TileRects(host::Rect(0, 0, 40, 40), 40, 0, 50, 30, 20, 20).empty());
    // Steps of 0 (a screen without size) still end: one tile along that axis.
    EXPECT_EQ(TileRects(host::Rect(0, 0, 40, 40), 0, 0, 0, 0, 5, 5).size(), 1u);
}

// A 3 x 2 screen with one frame of 2 x 1 at (1, 1): index 2, then the transparent index 1.
void LoadSmallTransparent(TGIFImage& image, bool transparent = true) {
    Load(image, Concat({HeaderWithColors(3, 2, {0x000000, 0x00FF00, 0xFF0000, 0x0000FF}),
                        GraphicControl(transparent ? 0x01 : 0x00, 0, 1),
                        Image(1, 1, 2, 1, {2, 1}),
                        {0x3B}}));
}

constexpr std::uint32_t B = 0x808080, R = 0xFF0000, G = 0x00FF00;

TEST(PaintFrame, PlacesTheFrameOpaqueOrTransparentAndStretched) {
    struct Case {
        const char* what;
        bool hasTransparency, transparent;
        int scale;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"transparent", true, true, 1, {B, B, B, B, R, B}},
        {"opaque", true, false, 1, {B, B, B, B, R, G}},
        {"no transparency in the frame", false, true, 1, {B, B, B, B, R, G}},
        {"transparent at 2x", true, true, 2, {B, B, B, B, B, B, B, B, B, B, B, B,
                                              B, B, R, R, B, B, B, B, R, R, B, B}},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        LoadSmallTransparent(image, c.hasTransparency);
        auto canvas = Canvas(3 * c.scale, 2 * c.scale, B);
        image.Frames().FrameAt(0)->PaintFrame(
            canvas->Canvas(), host::Rect(0, 0, 3 * c.scale, 2 * c.scale), c.transparent, false);
        EXPECT_EQ(Colors(*canvas), c.expected) << c.what;
    }
}

TEST(PaintFrame, TilesAtTheFramesOwnSizeFromItsOffset) {
    for (const bool transparent : {false, true}) {
        TGIFImage image;
        LoadSmallTransparent(image);
        auto canvas = Canvas(7, 4, B);
        image.Frames().FrameAt(0)->PaintFrame(canvas->Canvas(), host::Rect(0, 0, 7, 4), transparent,
                                              true);
        // Tiles at x = 1, 4 (and 7, outside), y = 1, 3; the transparent pixel is right.
        const std::uint32_t T = transparent ? B : G;
        const std::vector<std::uint32_t> expected = {B, B, B, B, B, B, B, //
                                                     B, R, T, B, R, T, B, //
                                                     B, B, B, B, B, B, B, //
                                                     B, R, T, B, R, T, B};
        EXPECT_EQ(Colors(*canvas), expected) << transparent;
    }
}

// A painter draws a frame from its indices where it can; what it draws is what the frame's
// bitmap and mask give, and no bitmap is built for it. Frames: at the screen's size and
// cut off by the destination's edges, 19 pixels wide so that whole groups of eight transparent,
// eight opaque and mixed pixels come up, with a table of their own, and after a new palette.
TEST(PlayFrame, DrawsWhatPaintFrameDrawsWithoutBuildingABitmap) {
    const auto screen = [](int width, int height) {
        return HeaderWithColors(width, height, {0x000000, 0x00FF00, 0xFF0000, 0x0000FF});
    };
    // Two rows of 19, the transparent index 1.
    const Bytes wideFrame =
        Concat({screen(19, 2),
                GraphicControl(0x01, 0, 1),
                Image(0, 0, 19, 2, {1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 2, 3, 0, 0, 2, 3, 2, 3, 1,
                                    2, 1, 3, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 3, 1, 0, 2}),
                {0x3B}});
    const Bytes localTable = Concat({screen(3, 2),
                                     GraphicControl(0x01, 0, 2),
                                     WithLocalTable(Image(0, 0, 3, 2, {0, 1, 2, 3, 2, 1}), 4),
                                     {0x3B}});
    const Bytes smallFrame =
        Concat({screen(3, 2), GraphicControl(0x01, 0, 1), Image(1, 1, 2, 1, {2, 1}), {0x3B}});
    struct Case {
        const char* what;
        const Bytes* gif;
        int canvasWidth, canvasHeight;
        host::TRect rect;
        bool newPalette;
    };
    const Case cases[] = {
        {"at the screen's size", &smallFrame, 3, 2, host::Rect(0, 0, 3, 2), false},
        {"cut off right", &smallFrame, 3, 2, host::Rect(1, 0, 4, 2), false},
        {"cut off left and top", &wideFrame, 19, 2, host::Rect(-5, -1, 14, 1), false},
        {"groups of eight", &wideFrame, 19, 2, host::Rect(0, 0, 19, 2), false},
        {"groups of eight, cut off left", &wideFrame, 19, 2, host::Rect(-5, 0, 14, 2), false},
        {"a table of its own", &localTable, 3, 2, host::Rect(0, 0, 3, 2), false},
        {"a new palette after the first drawing", &wideFrame, 19, 2, host::Rect(0, 0, 19, 2), true},
    };
    for (const Case& c : cases) {
        for (const bool transparent : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (transparent ? ", transparent" : ""));
            TGIFImage image;
            Load(image, *c.gif);
            TGIFSubImage& frame = *image.Frames().FrameAt(0);
            auto played = Canvas(c.canvasWidth, c.canvasHeight, B);
            RenderingOf(frame).PlayFrame(played->Canvas(),
                                         host::gdi::DrawingSurface32(played->Canvas().Handle()),
                                         c.rect, transparent, false);
            if (c.newPalette) {
                host::gdi::LOGPALETTE log;
                log.palNumEntries = 4;
                for (int i = 0; i < 4; ++i)
                    log.palPalEntry[i] = {static_cast<std::uint8_t>(0x40 * i), 0x33,
                                          static_cast<std::uint8_t>(0xF0 - 0x30 * i), 0};
                frame.SetFramePalette(host::gdi::CreatePalette(log));
                RenderingOf(frame).PlayFrame(played->Canvas(),
                                             host::gdi::DrawingSurface32(played->Canvas().Handle()),
                                             c.rect, transparent, false);
            }
            EXPECT_FALSE(frame.HasFrameBitmap());
            auto painted = Canvas(c.canvasWidth, c.canvasHeight, B);
            frame.PaintFrame(painted->Canvas(), c.rect, transparent, false);
            EXPECT_TRUE(frame.HasFrameBitmap());
            EXPECT_EQ(Colors(*played), Colors(*painted));
            EXPECT_NE(Colors(*played), Colors(*Canvas(c.canvasWidth, c.canvasHeight, B)));
        }
    }
}

// A 4 x 3 picture of 8 bits in four colours, a mask with a 1 on the diagonal, and a 32-bit
// destination with its own pattern.
struct BlitFixture {
    BlitFixture() : Source(Canvas(4, 3, 0)), Mask(std::make_unique<host::TBitmap>()) {
        Source->SetPixelFormat(host::pf8bit);
        const host::TColor colors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                Source->Canvas().SetPixel(x, y, colors[(x + y) % 4]);
        Mask->SetHandle(host::gdi::CreateBitmap(4, 3, 1, 1, nullptr));
        for (int i = 0; i < 3; ++i)
            Mask->Canvas().SetPixel(i, i, host::clWhite);
    }
    std::unique_ptr<host::TBitmap> Destination(int width, int height) {
        auto dest = Canvas(width, height, 0x123456);
        dest->Canvas().SetPixel(0, 0, static_cast<host::TColor>(host::RGB(0x0A, 0x0B, 0x0C)));
        return dest;
    }
    std::unique_ptr<host::TBitmap> Source, Mask;
};

TEST(TransparentBlit, MaskedAndComposedRoutesGiveTheSamePixelsAndKeepTheColours) {
    BlitFixture f;
    const host::gdi::HDC source = f.Source->Canvas().Handle();
    const host::gdi::HDC mask = f.Mask->Canvas().Handle();
    for (const auto& [w, h] : {std::pair{4, 3}, std::pair{8, 6}, std::pair{3, 2}}) {
        auto masked = f.Destination(9, 7);
        auto composed = f.Destination(9, 7);
        for (auto* dest : {masked.get(), composed.get()}) {
            host::gdi::SetTextColor(dest->Canvas().Handle(), 0x010203);
            host::gdi::SetBkColor(dest->Canvas().Handle(), 0x040506);
        }
        EXPECT_TRUE(MaskedTransparentBlit(masked->Canvas().Handle(), 1, 1, w, h, source, 0, 0, 4, 3,
                                          mask, 0, 0));
        EXPECT_TRUE(ComposedTransparentBlit(composed->Canvas().Handle(), 1, 1, w, h, source, 0, 0,
                                            4, 3, mask, 0, 0));
        EXPECT_EQ(Colors(*masked), Colors(*composed)) << w << " x " << h;
        for (auto* dest : {masked.get(), composed.get()}) {
            EXPECT_EQ(host::gdi::GetTextColor(dest->Canvas().Handle()), 0x010203u);
            EXPECT_EQ(host::gdi::GetBkColor(dest->Canvas().Handle()), 0x040506u);
        }
        if (w == 4) { // unstretched: the diagonal keeps the destination, the rest is the source
            EXPECT_EQ(Colors(*masked)[1 * 9 + 1], 0x123456u);
            EXPECT_EQ(Colors(*masked)[1 * 9 + 2], 0x00FF00u);
            EXPECT_EQ(Colors(*masked)[3 * 9 + 3], 0x123456u);
            EXPECT_EQ(Colors(*masked)[0], 0x0A0B0Cu);
        }
    }
}

TEST(TransparentBlit, AMaskInColourTakesTheComposedRoute) {
    BlitFixture f;
    auto colourMask = Canvas(4, 3, 0x000000); // white marks the transparent pixels
    for (int i = 0; i < 3; ++i)
        colourMask->Canvas().SetPixel(i, i, host::clWhite);
    auto expected = f.Destination(4, 3);
    auto actual = f.Destination(4, 3);
    TransparentBlit(expected->Canvas().Handle(), 0, 0, 4, 3, f.Source->Canvas().Handle(), 0, 0, 4,
                    3, f.Mask->Canvas().Handle(), 0, 0);
    EXPECT_TRUE(TransparentBlit(actual->Canvas().Handle(), 0, 0, 4, 3, f.Source->Canvas().Handle(),
                                0, 0, 4, 3, colourMask->Canvas().Handle(), 0, 0));
    EXPECT_EQ(Colors(*actual), Colors(*expected));
}

} // namespace
