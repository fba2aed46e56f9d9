#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "host/graphics/palette.h"
#include "tests/gif/model/model_test_util.h"

namespace {

using namespace gifimage;

constexpr host::TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

class ColorMapTest : public ::testing::Test {
protected:
    TGIFImage image_;
    TGIFSubImage* frame_ = nullptr;
    modeltest::WarningLog warnings_;

    void SetUp() override {
        frame_ = new TGIFSubImage(&image_);
        image_.AddFrame(frame_);
        warnings_.Attach(image_);
    }
    TGIFColorMap& Map() { return frame_->LocalColorMap(); }
};

TEST_F(ColorMapTest, ReserveGrowsInSteps) {
    const std::pair<int, int> cases[] = {{1, 16},  {16, 16},  {17, 32},
                                         {33, 64}, {97, 128}, {300, 256}};
    for (auto [count, capacity] : cases) {
        Map().RemoveAll();
        Map().Reserve(count);
        EXPECT_EQ(Map().EntryCapacity(), capacity) << count;
    }
}

TEST_F(ColorMapTest, The257thColourOverflows) {
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(Map().AppendColor(i), i);
    EXPECT_THROW(Map().AppendColor(0), GIFException);
    EXPECT_EQ(Map().EntryCount(), 256);
}

TEST_F(ColorMapTest, FindColorSearchesBackwardsUnlessSorted) {
    for (host::TColor c : {kBlue, kGreen, kRed, kBlue, kGreen, kRed})
        Map().AppendColor(c);
    EXPECT_EQ(Map().FindColor(kRed), 5);
    EXPECT_EQ(Map().FindColor(0x123456), -1);
    // Uses 6, 5, 4, 3, 2, 1 times: the order is already right, so sorting only marks it sorted.
    frame_->SetFrameBounds(0, 0, 21, 1);
    frame_->EditPixels([](std::uint8_t* pixels) {
        int x = 0;
        for (std::uint8_t colour = 0; colour < 6; ++colour)
            for (int n = 0; n < 6 - colour; ++n)
                pixels[x++] = colour;
    });
    ASSERT_TRUE(Map().SortByUsage());
    EXPECT_TRUE(Map().IsSorted());
    EXPECT_EQ(Map().FindColor(kRed), 2);
    EXPECT_EQ(Map().FindColor(0x01000000 | kRed), 2); // the highest byte is ignored
}

TEST_F(ColorMapTest, ColorAtWarnsAndFallsBackToEntryZero) {
    Map().AppendColor(kGreen);
    Map().AppendColor(kBlue);
    EXPECT_EQ(Map().ColorAt(3), kGreen);
    EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sBadColorIndex});
    Map().RemoveAll();
    EXPECT_THROW(Map().ColorAt(0), GIFException);
    EXPECT_EQ(warnings_.Messages.size(), 2u);
}

TEST_F(ColorMapTest, WriteTablePadsWithBlackToAPowerOfTwo) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {3, 4}, {5, 8}, {256, 256}};
    for (auto [count, written] : cases) {
        Map().RemoveAll();
        for (int i = 0; i < count; ++i)
            Map().AppendColor(0xFFFFFF);
        host::TMemoryStream stream;
        Map().WriteTable(stream);
        ASSERT_EQ(stream.Size(), written * 3) << count;
        const auto bytes = modeltest::StreamBytes(stream);
        for (int i = count * 3; i < written * 3; ++i)
            EXPECT_EQ(bytes[static_cast<std::size_t>(i)], 0);
    }
}

TEST_F(ColorMapTest, ReadTableShortRaisesAndLeavesTheTableEmpty) {
    host::TMemoryStream stream;
    stream.Write("\x01\x02\x03\x04", 4);
    stream.SetPosition(0);
    EXPECT_THROW(Map().ReadTable(stream, 2), GIFException);
    EXPECT_EQ(Map().EntryCount(), 0);
}

TEST_F(ColorMapTest, PaletteExchangeKeepsTheColours) {
    for (host::TColor c : {kRed, kGreen, kBlue})
        Map().AppendColor(c);
    const host::gdi::HPALETTE palette = Map().CreateGDIPalette();
    host::gdi::PALETTEENTRY entries[3];
    ASSERT_EQ(host::gdi::GetPaletteEntries(palette, 0, 3, entries), 3u);
    EXPECT_EQ(entries[0], (host::gdi::PALETTEENTRY{255, 0, 0, host::gdi::PC_NOCOLLAPSE}));

    TGIFLocalColorMap copy(frame_);
    copy.LoadFromPalette(palette);
    EXPECT_EQ(copy.EntryCount(), 3);
    EXPECT_EQ(copy.ColorAt(2), kBlue);
    host::gdi::DeleteObject(palette);

    const TRGBQuad quads[] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    copy.LoadFromRGBQuads(quads, 2);
    EXPECT_EQ(copy.ColorAt(1), TripleToColor(6, 5, 4));
    copy.RemoveAll();
    EXPECT_EQ(copy.CreateGDIPalette(), 0u);
}

TEST_F(ColorMapTest, SortByUsageRenumbersPixelsAndTransparencyAndDropsUnusedColours) {
    for (host::TColor c : {kRed, kGreen, kBlue})
        Map().AppendColor(c);
    frame_->SetFrameBounds(0, 0, 15, 1);
    frame_->EditPixels([](std::uint8_t* pixels) {
        for (int i = 0; i < 15; ++i)
            pixels[i] = i < 10 ? 2 : 0; // colour 2 ten times, colour 0 five times, colour 1 never
    });
    const std::uint8_t* pixels = frame_->Pixels();
    auto* control = new TGIFGraphicControlExtension(frame_);
    frame_->Extensions().Append(std::unique_ptr<TGIFItem>(control));
    control->SetTransparentFlag(true);
    control->SetTransparentIndex(2);

    EXPECT_TRUE(Map().SortByUsage());
    ASSERT_EQ(Map().EntryCount(), 2);
    EXPECT_EQ(Map().ColorAt(0), kBlue);
    EXPECT_EQ(Map().ColorAt(1), kRed);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[14], 1);
    EXPECT_EQ(control->TransparentIndex(), 0);
}

TEST_F(ColorMapTest, SortByUsageOnOrderedOrTinyTables) {
    Map().AppendColor(kRed);
    EXPECT_FALSE(Map().SortByUsage());
    EXPECT_FALSE(Map().IsSorted());
    Map().AppendColor(kGreen);
    frame_->SetFrameBounds(0, 0, 3, 1);
    frame_->EditPixels([](std::uint8_t* pixels) { pixels[2] = 1; }); // already in order
    EXPECT_TRUE(Map().SortByUsage());
    EXPECT_TRUE(Map().IsSorted());
    EXPECT_EQ(Map().EntryCount(), 2);
    EXPECT_EQ(frame_->RowPointer(0)[2], 1);
}

TEST(GlobalColorMap, SortByUsageNeedsFramesAndIgnoresFramesWithLocalTables) {
    TGIFImage image;
    image.GlobalColorMap().AppendColor(kRed);
    image.GlobalColorMap().AppendColor(kGreen);
    EXPECT_FALSE(image.GlobalColorMap().SortByUsage());

    auto* frame = new TGIFSubImage(&image);
    image.AddFrame(frame);
    frame->LocalColorMap().AppendColor(kBlue);
    frame->LocalColorMap().AppendColor(kBlue);
    frame->SetFrameBounds(0, 0, 2, 2);
    image.FileHeader().SetBackgroundIndex(1);
    EXPECT_TRUE(image.GlobalColorMap().SortByUsage());
    // Only the background colour is left, renumbered: restored areas still show it.
    EXPECT_EQ(image.GlobalColorMap().EntryCount(), 1);
    EXPECT_EQ(image.BackgroundColor(), kGreen);
}

TEST(ColorConversion, TripleUsesTheThreeLowBytes) {
    const TGIFColor c = ColorToTriple(static_cast<host::TColor>(0x80332211));
    EXPECT_EQ(c, (TGIFColor{0x11, 0x22, 0x33}));
    EXPECT_EQ(TripleToColor(0x11, 0x22, 0x33), 0x332211);
}

} // namespace
