// Frame bitmaps: both routes, their masks and progress, and the cache's life.

#include <gtest/gtest.h>

#include <set>

#include "gif/base/messages.h"
#include "gif/model/facade/sub_image.h"
#include "gif/raster/frame_mask.h"
#include "host/graphics/palette.h"
#include "tests/support/drawing_test_util.h"

namespace {

using namespace gifimage;
using namespace rendertest;
using testsupport::Concat;
using testsupport::GraphicControl;
using testsupport::Header;
using testsupport::Image;

// W = 17, H = 2: 17 pixels need 3 bytes of mask a row, padded to 4.
constexpr int kWidth = 17;

// Rows of 17 pixels of index fill, with the transparent index at the given columns.
std::vector<std::uint8_t> Rows(std::uint8_t fill, std::uint8_t transparent,
                               std::vector<std::vector<int>> transparentColumns) {
    std::vector<std::uint8_t> pixels;
    for (const auto& columns : transparentColumns) {
        std::vector<std::uint8_t> row(kWidth, fill);
        for (const int x : columns)
            row[static_cast<std::size_t>(x)] = transparent;
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
}

std::vector<std::uint8_t> MaskRow(host::gdi::HBITMAP mask, int y) {
    const auto& surface = SurfaceOf(mask);
    return {surface.Row(y), surface.Row(y) + 4};
}

TEST(FrameMaskBits, RowsArePaddedTo16BitsAndBit7IsTheLeftmostPixel) {
    EXPECT_EQ(TFrameMaskBits(8, 1).RowBytes(), 2);
    EXPECT_EQ(TFrameMaskBits(16, 1).RowBytes(), 2);
    EXPECT_EQ(TFrameMaskBits(17, 1).RowBytes(), 4);
    TFrameMaskBits bits(17, 2);
    bits.MarkTransparent(16, 1);
    bits.MarkTransparent(0, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(bits.Row(1), bits.Row(1) + 4),
              (std::vector<std::uint8_t>{0, 0, 0x80, 0}));
    // The device bitmap made from those rows holds the same pixels.
    const host::gdi::HBITMAP mask = bits.CreateMask();
    EXPECT_EQ(SurfaceOf(mask).Value(16, 1), 1u);
    EXPECT_EQ(SurfaceOf(mask).Value(0, 0), 1u);
    EXPECT_EQ(SurfaceOf(mask).Value(15, 1), 0u);
    host::gdi::DeleteObject(mask);
    EXPECT_EQ(TFrameMaskBits(4, 4).CreateMask(), 0u);
}

TEST(FrameBitmap, PlainRouteKeepsTheIndicesAndMasksTheTransparentOnes) {
    TGIFImage image;
    Load(image, Concat({Header(kWidth, 2, 4),
                        GraphicControl(0x01, 0, 3),
                        Image(0, 0, kWidth, 2, Rows(2, 3, {{0, 9}, {16}})),
                        {0x3B}}));
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    host::TBitmap* bitmap = frame.FrameBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), host::pf8bit);
    EXPECT_EQ(bitmap->Width(), kWidth);
    EXPECT_EQ(bitmap->ScanLine(0)[9], 3);
    EXPECT_EQ(bitmap->ScanLine(1)[15], 2);
    EXPECT_EQ(Colors(*bitmap)[1], 0x020202u); // global entry i is (i, i, i)
    EXPECT_FALSE(frame.MaskPending());
    ASSERT_TRUE(frame.HasFrameMask());
    EXPECT_EQ(MaskRow(frame.FrameMask(), 0), (std::vector<std::uint8_t>{0x80, 0x40, 0, 0}));
    // Pixel 16 is bit 7 of byte 2; the bits past the last pixel stay clear.
    EXPECT_EQ(MaskRow(frame.FrameMask(), 1), (std::vector<std::uint8_t>{0, 0, 0x80, 0}));
}

struct DitherCase {
    std::uint32_t transparentColor;
    std::uint8_t fillIndex;
};

class DitheredRoute : public testing::TestWithParam<DitherCase> {};

TEST_P(DitheredRoute, MapsToTheBrowserSafeCubeAndFillsTransparentPixels) {
    // Red (exactly a cube colour) everywhere except the transparent index 1; the second row
    // runs right to left, so its mask starts at pixel 16: byte 2, bit 0x80.
    TGIFImage image;
    image.SetPaintOptions(poDither);
    Load(image, Concat({HeaderWithColors(kWidth, 2, {0xFF0000, GetParam().transparentColor}),
                        GraphicControl(0x01, 0, 1),
                        Image(0, 0, kWidth, 2, Rows(0, 1, {{3}, {16, 0}})),
                        {0x3B}}));
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    host::TBitmap* bitmap = frame.FrameBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(host::gdi::GetPaletteEntries(frame.FramePalette(), 0, 0, nullptr), 256u);
    EXPECT_EQ(bitmap->ScanLine(0)[0], 5 * 36); // red: level 5, 0, 0
    EXPECT_EQ(bitmap->ScanLine(1)[15], 5 * 36);
    EXPECT_EQ(bitmap->ScanLine(0)[3], GetParam().fillIndex);
    EXPECT_EQ(bitmap->ScanLine(1)[16], GetParam().fillIndex);
    EXPECT_EQ(bitmap->ScanLine(1)[0], GetParam().fillIndex);
    ASSERT_TRUE(frame.HasFrameMask());
    EXPECT_EQ(MaskRow(frame.FrameMask(), 0), (std::vector<std::uint8_t>{0x10, 0, 0, 0}));
    EXPECT_EQ(MaskRow(frame.FrameMask(), 1), (std::vector<std::uint8_t>{0x80, 0, 0x80, 0}));
}

INSTANTIATE_TEST_SUITE_P(FrameBitmap, DitheredRoute,
                         // (26, 76, 230) is nearest to levels 1, 1, 5: index 47.
                         testing::Values(DitherCase{0xFFFFFF, 216}, DitherCase{0x000000, 1},
                                         DitherCase{0x1A4CE6, 48}));

TEST(FrameBitmap, DitheredRouteDiffusesTheErrorOverRowsOfBothDirections) {
    // A grey between two cube levels comes out as a mix of both levels.
    TGIFImage image;
    image.SetPaintOptions(poDither);
    Load(image, Concat({HeaderWithColors(8, 4, {0x808080, 0}),
                        Image(0, 0, 8, 4, std::vector<std::uint8_t>(32, 0)),
                        {0x3B}}));
    host::TBitmap* bitmap = image.Frames().FrameAt(0)->FrameBitmap();
    ASSERT_NE(bitmap, nullptr);
    std::set<int> levels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            levels.insert(bitmap->ScanLine(y)[x]);
    EXPECT_EQ(levels, (std::set<int>{2 * 43, 3 * 43})); // greys (2, 2, 2) and (3, 3, 3)
}

TEST(FrameBitmap, ATransparentIndexNoPixelUsesGivesNoMask) {
    TGIFImage image;
    Load(image,
         Concat({Header(2, 1, 4), GraphicControl(0x01, 0, 3), Image(0, 0, 2, 1, {0, 1}), {0x3B}}));
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    EXPECT_FALSE(frame.HasFrameMask());
    EXPECT_TRUE(frame.HasFrameBitmap());
    EXPECT_FALSE(frame.MaskPending());
    // A released mask is due again and comes back with the next bitmap.
    frame.ReleaseFrameMask();
    EXPECT_TRUE(frame.MaskPending());
}

struct ProgressRecord {
    host::TObject* sender;
    host::TProgressStage stage;
    int percent;
    std::string message;
};

TEST(FrameBitmap, ReportsRenderingProgressEvery32Rows) {
    TGIFImage image;
    Load(image,
         Concat({Header(2, 70, 2), Image(0, 0, 2, 70, std::vector<std::uint8_t>(140, 1)), {0x3B}}));
    std::vector<ProgressRecord> log;
    image.OnProgress = [&](host::TObject* sender, host::TProgressStage stage, std::uint8_t percent,
                           bool, const host::TRect&, const std::string& message) {
        log.push_back({sender, stage, percent, message});
    };
    TGIFSubImage* frame = image.Frames().FrameAt(0);
    ASSERT_NE(frame->FrameBitmap(), nullptr);
    using host::TProgressStage;
    const std::vector<std::pair<TProgressStage, int>> expected = {{TProgressStage::psStarting, 0},
                                                                  {TProgressStage::psRunning, 0},
                                                                  {TProgressStage::psRunning, 46},
                                                                  {TProgressStage::psRunning, 91},
                                                                  {TProgressStage::psEnding, 100}};
    ASSERT_EQ(log.size(), expected.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].stage, expected[i].first) << i;
        EXPECT_EQ(log[i].percent, expected[i].second) << i;
        EXPECT_EQ(log[i].sender, frame);
        EXPECT_EQ(log[i].message, messages::sProgressRendering);
    }
    // Built once: the next read reports nothing.
    log.clear();
    frame->FrameBitmap();
    EXPECT_TRUE(log.empty());
}

TEST(FrameBitmap, AnAbortFromTheProgressHandlerLeavesNoBitmapAndTheNextReadBuildsIt) {
    TGIFImage image;
    Load(image,
         Concat({Header(2, 1, 4), GraphicControl(0x01, 0, 1), Image(0, 0, 2, 1, {0, 1}), {0x3B}}));
    bool abort = true;
    std::vector<int> endings;
    image.OnProgress = [&](host::TObject*, host::TProgressStage stage, std::uint8_t percent, bool,
                           const host::TRect&, const std::string&) {
        if (stage == host::TProgressStage::psEnding)
            endings.push_back(percent);
        if (stage == host::TProgressStage::psRunning && abort)
            throw host::EAbort();
    };
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    EXPECT_EQ(frame.FrameBitmap(), nullptr);
    EXPECT_FALSE(frame.HasFrameBitmap());
    EXPECT_EQ(endings, std::vector<int>{0});
    abort = false;
    EXPECT_NE(frame.FrameBitmap(), nullptr);
    // The mask was not spent by the cancelled build.
    EXPECT_NE(frame.FrameMask(), 0u);
    EXPECT_EQ(endings, (std::vector<int>{0, 100}));
}

TEST(FrameBitmap, AnEmptyFrameHasNoBitmapAndReportsNothing) {
    TGIFSubImage frame(nullptr);
    EXPECT_EQ(frame.FrameBitmap(), nullptr);
    TGIFImage image;
    bool reported = false;
    image.OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t, bool,
                           const host::TRect&, const std::string&) { reported = true; };
    auto empty = std::make_unique<TGIFSubImage>(&image);
    EXPECT_EQ(empty->FrameBitmap(), nullptr);
    EXPECT_FALSE(reported);
}

TEST(FrameBitmap, AssignToABitmapCopiesTheFrameBitmap) {
    TGIFImage image;
    Load(image, Concat({Header(4, 4, 4), Image(1, 1, 2, 1, {3, 1}), {0x3B}}));
    host::TBitmap bitmap;
    bitmap.Assign(image.Frames().FrameAt(0));
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 1);
    EXPECT_EQ(Colors(bitmap), (std::vector<std::uint32_t>{0x030303, 0x010101}));
    host::TCanvas canvas;
    EXPECT_THROW(image.Frames().FrameAt(0)->AssignTo(&canvas), host::EConvertError);
}

} // namespace
