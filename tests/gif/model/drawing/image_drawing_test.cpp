// The image's Draw, its off-screen picture and copying it into a bitmap.

#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/model/facade/sub_image.h"
#include "tests/support/drawing_test_util.h"

namespace {

using namespace gifimage;
using namespace rendertest;
using testsupport::Concat;
using testsupport::GraphicControl;
using testsupport::Image;

constexpr std::uint32_t B = 0x808080, R = 0xFF0000, G = 0x00FF00;

// A 2 x 1 screen. The first frame covers it: red, then the transparent index 1 (green); the
// second, with no transparency, is blue all over.
testsupport::Bytes Frames(bool withSecond) {
    const testsupport::Bytes second = withSecond ? Image(0, 0, 2, 1, {2, 2}) : testsupport::Bytes{};
    return Concat({HeaderWithColors(2, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0}),
                   GraphicControl(0x01, 0, 1),
                   Image(0, 0, 2, 1, {0, 1}),
                   second,
                   {0x3B}});
}

testsupport::Bytes TwoFrames() {
    return Frames(true);
}

std::vector<std::uint32_t> Drawn(TGIFImage& image, int width, int height) {
    auto canvas = Canvas(width, height, B);
    image.Draw(canvas->Canvas(), host::Rect(0, 0, width, height));
    return Colors(*canvas);
}

TEST(ImageDrawing, ShowsTheFirstFrameTransparentByDefault) {
    struct Case {
        const char* what;
        bool twoFrames;
        TGIFPaintOptions options;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"still, default options", false, DefaultPaintOptions, {R, B}},
        {"still, opaque",
         false,
         static_cast<TGIFPaintOptions>(DefaultPaintOptions & ~poTransparent),
         {R, G}},
        {"animation without poAnimate",
         true,
         static_cast<TGIFPaintOptions>(DefaultPaintOptions & ~poAnimate),
         {R, B}},
        {"animation with poAnimate", true, DefaultPaintOptions, {R, B}},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        Load(image, Frames(c.twoFrames));
        ASSERT_EQ(image.Frames().ItemCount(), c.twoFrames ? 2 : 1) << c.what;
        image.SetPaintOptions(c.options);
        EXPECT_EQ(Drawn(image, 2, 1), c.expected) << c.what;
    }
}

TEST(ImageDrawing, StretchesTheScreenToTheRectangle) {
    TGIFImage image;
    Load(image, TwoFrames());
    EXPECT_EQ(Drawn(image, 4, 2), (std::vector<std::uint32_t>{R, R, B, B, R, R, B, B}));
}

TEST(ImageDrawing, ADrawFromInsideADrawReturnsAtOnce) {
    // A still, so that its bitmap is built inside this Draw, not on a painter's thread.
    TGIFImage image;
    Load(image, Frames(false));
    auto inner = Canvas(2, 1, B);
    int nested = 0;
    image.OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t, bool,
                           const host::TRect&, const std::string&) {
        ++nested;
        image.Draw(inner->Canvas(), host::Rect(0, 0, 2, 1));
    };
    EXPECT_EQ(Drawn(image, 2, 1), (std::vector<std::uint32_t>{R, B}));
    EXPECT_GT(nested, 0);
    EXPECT_EQ(Colors(*inner), (std::vector<std::uint32_t>{B, B}));
}

TEST(ImageDrawing, ProgressOfABitmapBuiltForDrawComesOnceItIsBuiltAndCannotCancelIt) {
    // Draw builds the bitmap with the image's lock held, so no handler runs before it is done.
    TGIFImage image;
    Load(image, Frames(false));
    std::vector<host::TProgressStage> stages;
    image.OnProgress = [&](host::TObject*, host::TProgressStage stage, std::uint8_t, bool,
                           const host::TRect&, const std::string&) {
        stages.push_back(stage);
        throw host::EAbort();
    };
    EXPECT_EQ(Drawn(image, 2, 1), (std::vector<std::uint32_t>{R, B}));
    EXPECT_EQ(stages, (std::vector<host::TProgressStage>{host::TProgressStage::psStarting,
                                                         host::TProgressStage::psRunning,
                                                         host::TProgressStage::psEnding}));
    EXPECT_TRUE(image.Frames().FrameAt(0)->HasFrameBitmap());
}

TEST(ImageDrawing, ErrorsReachTheCallerAndTheNextDrawTriesAgain) {
    TGIFImage image; // no colour table anywhere
    Load(image, Concat({testsupport::Header(1, 1, 0), Image(0, 0, 1, 1, {0}), {0x3B}}));
    auto canvas = Canvas(1, 1, B);
    EXPECT_THROW(image.Draw(canvas->Canvas(), host::Rect(0, 0, 1, 1)), GIFException);
    EXPECT_THROW(image.Draw(canvas->Canvas(), host::Rect(0, 0, 1, 1)), GIFException);
    TGIFImage empty;
    empty.Draw(canvas->Canvas(), host::Rect(0, 0, 1, 1));
    EXPECT_EQ(Colors(*canvas), std::vector<std::uint32_t>{B});
}

TEST(ImageBitmap, IsTheFramesBitmapOrTheFramePaintedOnTheScreen) {
    TGIFImage covering;
    Load(covering, TwoFrames());
    host::TBitmap* bitmap = covering.ImageBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap, covering.ImageBitmap());
    EXPECT_EQ(bitmap->PixelFormat(), host::pf8bit);
    EXPECT_EQ(Colors(*bitmap), (std::vector<std::uint32_t>{R, G}));

    // A frame smaller than the screen is painted at its place, opaque, on a white picture.
    TGIFImage smaller;
    Load(smaller, Concat({HeaderWithColors(3, 1, {0xFF0000, 0x00FF00}),
                          GraphicControl(0x01, 0, 1),
                          Image(1, 0, 2, 1, {1, 0}),
                          {0x3B}}));
    bitmap = smaller.ImageBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Colors(*bitmap), (std::vector<std::uint32_t>{0xFFFFFF, G, R}));
    EXPECT_NE(bitmap->GetPalette(), 0u);
    // Changes of the picture are changes of the image; a new frame drops the picture.
    int changes = 0;
    smaller.OnChange = [&](host::TObject*) { ++changes; };
    bitmap->Canvas().SetPixel(0, 0, 0);
    EXPECT_EQ(changes, 1);
    smaller.AddFrame(new TGIFSubImage(&smaller));
    EXPECT_EQ(smaller.OffscreenBitmap(), nullptr);

    EXPECT_EQ(TGIFImage().ImageBitmap(), nullptr);
}

TEST(ImageBitmap, AssignToABitmapGivesThePictureOfTheLogicalScreen) {
    TGIFImage image;
    Load(image, Concat({HeaderWithColors(3, 2, {0xFF0000, 0}), Image(2, 1, 1, 1, {0}), {0x3B}}));
    host::TBitmap bitmap;
    bitmap.Assign(&image);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(Colors(bitmap).back(), R);
    host::TCanvas canvas;
    EXPECT_THROW(image.AssignTo(&canvas), host::EConvertError);
}

TEST(ImageDrawing, AnAnimationWithItsPictureMadeShowsItTiledOrStretched) {
    TGIFImage image;
    Load(image, TwoFrames());
    image.SetPaintOptions(poAnimate | poTile | poTransparent);
    ASSERT_NE(image.ImageBitmap(), nullptr);
    // The picture (red, green; opaque) repeated at the screen's size from the corner.
    EXPECT_EQ(Drawn(image, 5, 2), (std::vector<std::uint32_t>{R, G, R, G, R, R, G, R, G, R}));
    image.SetPaintOptions(poAnimate);
    EXPECT_EQ(Drawn(image, 4, 1), (std::vector<std::uint32_t>{R, R, G, G}));
}

} // namespace
