// OptimizeImage as a whole and its frame operations: what each pass makes of small images,
// its progress, its one error, and optimising before a stored property is written.

#include <algorithm>
#include <vector>

#include "gif/base/gif_exception.h"
#include "gif/base/settings.h"
#include "gif/model/comment_extension.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/optimizing/frame_cropping.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/interlace_choice.h"
#include "gif/model/text_extension.h"
#include "host/core/stream.h"
#include "tests/gif/model/optimizing/optimizer_fixture.h"

namespace optimizertest {
namespace {

using namespace gifimage;
using testsupport::Animation;
using testsupport::Concat;
using testsupport::Frame;
using testsupport::Loop;

TGIFSubImage& FrameOf(TGIFImage& image, int index) {
    return *image.Frames().FrameAt(index);
}

const Bytes kComment = testsupport::Comment({"hi"});
const Bytes kOtherApplication = testsupport::Application("OTHERAPP1.0", {"\x07"});
const Bytes kUnknownKind = testsupport::UnknownExtension(0x7F);

// Plain text in the colours 3 on 2.
Bytes PlainText() {
    Bytes text = testsupport::PlainText({"x"});
    text[13] = 3;
    text[14] = 2;
    return text;
}

class OptimizeImage : public OptimizerTest {};

TEST_F(OptimizeImage, AnImageWithoutFramesIsLeftAloneSilently) {
    TGIFImage image;
    int notifications = 0;
    image.OnProgress = [&](auto&&...) { ++notifications; };
    image.OptimizeImage(OptimizeAll, reduceNone, ditherNone, 8);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(image.Frames().ItemCount(), 0);
}

TEST_F(OptimizeImage, ReportsItsProgressFromStartToEnd) {
    const auto image = LoadBytes(Animation(
        3, 1,
        {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(0, 0, 3, 1, {1, 2, 1}), Frame(1, 0, 1, 1, {3})}));
    std::vector<int> percents;
    std::vector<host::TProgressStage> stages;
    image->OnProgress = [&](host::TObject* sender, host::TProgressStage stage, std::uint8_t percent,
                            bool redraw, const host::TRect&, const std::string& message) {
        EXPECT_EQ(sender, image.get());
        EXPECT_FALSE(redraw);
        EXPECT_EQ(message, "Optimizing...");
        stages.push_back(stage);
        percents.push_back(percent);
    };
    image->OptimizeImage(OptimizeAll, reduceNone, ditherNone, 8);
    ASSERT_GE(stages.size(), 3u);
    EXPECT_EQ(stages.front(), host::TProgressStage::psStarting);
    EXPECT_EQ(stages.back(), host::TProgressStage::psEnding);
    EXPECT_EQ(percents.back(), 100);
    for (std::size_t i = 2; i + 1 < percents.size(); ++i)
        EXPECT_GE(percents[i], percents[i - 1]);
}

TEST_F(OptimizeImage, RefusesOnlyTheCallersPaletteAndOnlyWithoutCleanup) {
    const Bytes gif = Animation(2, 1, {Frame(0, 0, 2, 1, {1, 2}), Frame(0, 0, 1, 1, {3})});
    int ending = -1;
    const auto image = LoadBytes(gif);
    image->OnProgress = [&](host::TObject*, host::TProgressStage stage, std::uint8_t percent,
                            auto&&...) {
        if (stage == host::TProgressStage::psEnding)
            ending = percent;
    };
    EXPECT_THROW(image->OptimizeImage(OptimizeReduceColors, reduceCustomPalette, ditherNone, 8),
                 GIFException);
    EXPECT_EQ(ending, 0);
    EXPECT_NO_THROW(LoadBytes(gif)->OptimizeImage(OptimizeReduceColors | OptimizeCleanup,
                                                  reduceCustomPalette, ditherNone, 8));
    EXPECT_NO_THROW(
        LoadBytes(gif)->OptimizeImage(OptimizeReduceColors, reduceOptimal, ditherNone, 8));
}

TEST_F(OptimizeImage, CropKeepsThePixelsWhereTheyWereOnTheScreen) {
    // A 10 by 10 frame, transparent (0) but for columns 3 to 5 of rows 2 to 7.
    std::vector<std::uint8_t> pixels(100, 0);
    for (int y = 2; y <= 7; ++y)
        for (int x = 3; x <= 5; ++x)
            pixels[static_cast<std::size_t>(y * 10 + x)] = static_cast<std::uint8_t>(1 + x % 3);
    const auto image = LoadBytes(Animation(12, 12,
                                           {Frame(0, 0, 12, 1, std::vector<std::uint8_t>(12, 1)),
                                            Frame(1, 1, 10, 10, pixels, 0, DisposalKeep, 0)}));
    TGIFSubImage& frame = FrameOf(*image, 1);
    CropTransparentBorders(frame);
    EXPECT_EQ(frame.FrameBounds(), host::Rect(4, 3, 7, 9));
    EXPECT_EQ(frame.PixelAt(0, 0), 1);
    EXPECT_EQ(frame.PixelAt(2, 5), 3);
}

TEST_F(OptimizeImage, MergeAddsBlackAsTheTransparentColourOfAFullLocalTable) {
    const auto image = LoadBytes(Animation(3, 1, {Frame(0, 0, 3, 1, {1, 2, 3})}));
    auto* second = new TGIFSubImage(image.get());
    image->AddFrame(second);
    second->SetFrameBounds(0, 0, 3, 1);
    second->Extensions().Append(std::unique_ptr<TGIFItem>(new TGIFGraphicControlExtension(second)));
    for (int i = 0; i < 255; ++i)
        second->LocalColorMap().AppendColor(host::TColor(i * 0x010101));
    second->EditPixels([](std::uint8_t* pixels) {
        pixels[0] = 1; // (1, 1, 1) as the first frame's colour 1
        pixels[1] = 7;
        pixels[2] = 3; // (3, 3, 3) as the first frame's colour 3
    });
    MergeWithPrevious(*second, &FrameOf(*image, 0));
    ASSERT_EQ(second->LocalColorMap().EntryCount(), 256);
    EXPECT_EQ(second->LocalColorMap().ColorAt(255), host::clBlack);
    ASSERT_NE(second->ControlExtension(), nullptr);
    EXPECT_TRUE(second->HasTransparency());
    EXPECT_EQ(second->ControlExtension()->TransparentIndex(), 255);
    EXPECT_EQ(second->PixelAt(0, 0), 255);
    EXPECT_EQ(second->PixelAt(1, 0), 7);
    EXPECT_EQ(second->PixelAt(2, 0), 255);
    // Full now: a third frame has no room for a transparent colour and stays as it is.
    auto* third = new TGIFSubImage(image.get());
    image->AddFrame(third);
    third->LocalColorMap().Assign(&second->LocalColorMap());
    third->SetFrameBounds(0, 0, 1, 1);
    third->Extensions().Append(std::unique_ptr<TGIFItem>(new TGIFGraphicControlExtension(third)));
    third->EditPixels([](std::uint8_t* pixels) { pixels[0] = 7; });
    MergeWithPrevious(*third, second);
    EXPECT_FALSE(third->HasTransparency());
}

TEST_F(OptimizeImage, ColourSortKeepsTheBackgroundAndTheTextColours) {
    Bytes gif = Animation(3, 1,
                          {Concat({PlainText(), Frame(0, 0, 3, 1, {1, 1, 2})}),
                           Frame(0, 0, 1, 1, {2}, 0, DisposalRestoreBackground)});
    gif[11] = 3; // the background index: a colour no pixel uses
    const auto image = OptimizedUnchanged(gif, OptimizeColorMaps);
    const TGIFHeader& header = image->FileHeader();
    ASSERT_LT(header.ScreenDescriptor().BackgroundIndex, image->GlobalColorMap().EntryCount());
    EXPECT_EQ(image->BackgroundColor(), TripleToColor(3, 3, 3));
    const auto* text =
        dynamic_cast<TGIFTextExtension*>(FrameOf(*image, 0).Extensions().ExtensionAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(image->GlobalColorMap().ColorAt(text->Header().TextFGColorIndex),
              TripleToColor(3, 3, 3));
    EXPECT_EQ(image->GlobalColorMap().ColorAt(text->Header().TextBGColorIndex),
              TripleToColor(2, 2, 2));
    // Colour 0 was used by nothing and went.
    EXPECT_EQ(image->GlobalColorMap().EntryCount(), 3);
}

TEST_F(OptimizeImage, CleanupDropsWhatShowsNothing) {
    const auto image = OptimizedUnchanged(
        Animation(2, 1,
                  {Concat({Loop(0), kComment, kOtherApplication, kUnknownKind, PlainText(),
                           Frame(0, 0, 2, 1, {1, 2})}),
                   Concat({Loop(0), Frame(0, 0, 1, 1, {3}, 0, DisposalKeep)}), Concat({kComment})}),
        OptimizeCleanup);
    // The trailing comment stood alone as an empty frame, and the second loop, which says
    // what the first says, is never read. The graphic controls stay: viewers read a frame
    // without one differently.
    ASSERT_EQ(image->Frames().ItemCount(), 2);
    ASSERT_EQ(FrameOf(*image, 0).Extensions().ItemCount(), 2);
    EXPECT_NE(dynamic_cast<TGIFAppExtNSLoop*>(FrameOf(*image, 0).Extensions().ExtensionAt(0)),
              nullptr);
    ASSERT_EQ(FrameOf(*image, 1).Extensions().ItemCount(), 1);
    EXPECT_NE(FrameOf(*image, 1).ControlExtension(), nullptr);
}

TEST_F(OptimizeImage, UnusedTransparencyGoesAndAStillItsNeedlessControl) {
    const auto image = OptimizedUnchanged(
        Animation(2, 1, {Frame(0, 0, 2, 1, {1, 2}), Frame(0, 0, 2, 1, {2, 1}, 0, DisposalKeep, 3)}),
        OptimizeCleanup);
    EXPECT_FALSE(FrameOf(*image, 1).HasTransparency());
    EXPECT_NE(FrameOf(*image, 1).ControlExtension(), nullptr);
    const auto still = OptimizedUnchanged(
        Animation(2, 1, {Frame(0, 0, 2, 1, {2, 1}, 30, DisposalKeep, 3)}), OptimizeCleanup);
    EXPECT_EQ(FrameOf(*still, 0).ControlExtension(), nullptr);
}

// Three frames, the middle one without pixels or extensions: a painter ends every pass there.
std::unique_ptr<TGIFImage> WithEmptyFrameInside() {
    auto image = LoadBytes(Animation(2, 1, {Frame(0, 0, 2, 1, {1, 2})}));
    image->AddFrame(new TGIFSubImage(image.get()));
    auto* last = new TGIFSubImage(image.get());
    image->AddFrame(last);
    last->SetFrameBounds(0, 0, 1, 1);
    last->EditPixels([](std::uint8_t* pixels) { pixels[0] = 3; });
    return image;
}

TEST_F(OptimizeImage, OnlyEmptyFramesAtTheEndGo) {
    const auto original = WithEmptyFrameInside();
    const auto image = WithEmptyFrameInside();
    image->OptimizeImage(OptimizeCleanup, reduceNone, ditherNone, 8);
    EXPECT_EQ(image->Frames().ItemCount(), 3);
    EXPECT_EQ(AnimationChange(*original, *image), std::nullopt);
}

TEST_F(OptimizeImage, AnInterlacedFrameIsStoredInRowOrderWhenThatIsSmaller) {
    const auto image = LoadBytes(Animation(256, 64, {Frame(0, 0, 1, 1, {1})}));
    TGIFSubImage& frame = FrameOf(*image, 0);
    frame.SetFrameBounds(0, 0, 256, 64);
    frame.SetInterlaced(true);
    // Bands of eight equal rows of noise: in row order each band repeats one row at once,
    // interlaced the rows of different bands alternate and the repeats lie far apart.
    frame.EditPixels([](std::uint8_t* pixels) {
        std::uint32_t noise = 1;
        for (int y = 0; y < 64; ++y) {
            std::uint8_t* row = pixels + y * 256;
            if (y % 8 == 0)
                for (int x = 0; x < 256; ++x) {
                    noise = noise * 1103515245u + 12345u;
                    row[x] = static_cast<std::uint8_t>(noise >> 16 & 3);
                }
            else
                std::copy_n(row - 256, 256, row);
        }
    });
    const int bits = image->MaxIndexBits();
    const std::int64_t before = PixelDataSize(frame, bits);
    const std::vector<std::uint8_t> rows(frame.Pixels(), frame.Pixels() + frame.PixelBytes());
    EXPECT_TRUE(DropInterlaceWhenSmaller(frame, bits));
    EXPECT_FALSE(frame.IsInterlaced());
    EXPECT_LT(PixelDataSize(frame, bits), before);
    EXPECT_EQ(std::vector<std::uint8_t>(frame.Pixels(), frame.Pixels() + frame.PixelBytes()), rows);
    EXPECT_FALSE(DropInterlaceWhenSmaller(frame, bits));
}

TEST_F(OptimizeImage, WritingAStoredPropertyOptimisesWhenAsked) {
    const Bytes gif = Animation(
        3, 1, {Concat({kComment, Frame(0, 0, 3, 1, {1, 1, 1})}), Frame(0, 0, 3, 1, {1, 2, 1})});
    const auto plain = LoadBytes(gif);
    host::TMemoryStream unchanged;
    plain->WriteData(unchanged);
    OptimizeOnWriteData = true;
    const auto optimized = LoadBytes(gif);
    host::TMemoryStream smaller;
    optimized->WriteData(smaller);
    OptimizeOnWriteData = false;
    EXPECT_LT(smaller.Size(), unchanged.Size());
    EXPECT_TRUE(FrameOf(*optimized, 1).HasTransparency());
}

} // namespace
} // namespace optimizertest
