// The view the play target cuts an image down to: bounded frames and screen, the frames' own
// pixels kept, small images left as they are.

#include <gtest/gtest.h>

#include <vector>

#include "fuzz/play_view.h"
#include "gif/model/facade/sub_image.h"
#include "tests/support/gif_builder.h"
#include "tests/support/image_loading.h"

namespace {

using namespace testsupport;

struct TBounds {
    int Left, Top, Width, Height;
    bool operator==(const TBounds&) const = default;
};

std::vector<std::uint8_t> Gradient(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::uint8_t>((x + 3 * y) % 4));
    return pixels;
}

TBounds BoundsOf(gifimage::TGIFSubImage& frame) {
    return {frame.FrameLeft(), frame.FrameTop(), frame.FrameWidth(), frame.FrameHeight()};
}

TEST(PlayView, FramesAndScreenFitTheView) {
    struct Case {
        const char* Name;
        int ScreenWidth, ScreenHeight;
        TBounds Frame;
        TBounds Expected;
        int ViewWidth, ViewHeight;
    };
    const Case cases[] = {
        {"covers a large screen", 400, 200, {0, 0, 400, 200}, {0, 0, 16, 16}, 16, 16},
        {"lower right quarter", 400, 200, {200, 100, 200, 100}, {8, 8, 8, 8}, 16, 16},
        {"wide and flat", 1000, 3, {500, 0, 500, 3}, {8, 0, 8, 3}, 16, 3},
        {"small image", 12, 10, {2, 3, 9, 5}, {2, 3, 9, 5}, 12, 10},
        // The reader keeps a frame that lies past its screen; cut down, it moves into the view
        // and the screen grows to hold it.
        {"past a small screen", 4, 4, {0, 40, 30, 2}, {0, 15, 16, 1}, 16, 16},
        {"past a small screen, fitting the view", 4, 4, {0, 10, 3, 2}, {0, 10, 3, 2}, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        gifimage::TGIFImage image;
        const TBounds& f = c.Frame;
        Load(image, Animation(c.ScreenWidth, c.ScreenHeight,
                              {Frame(f.Left, f.Top, f.Width, f.Height, Gradient(f.Width, f.Height)),
                               Frame(0, 0, 1, 1, {1})}));
        fuzzing::FitIntoView(image, 16);
        EXPECT_EQ(BoundsOf(*image.Frames().FrameAt(0)), c.Expected);
        EXPECT_EQ(image.Width(), c.ViewWidth);
        EXPECT_EQ(image.Height(), c.ViewHeight);
    }
}

TEST(PlayView, CroppedFrameKeepsItsFirstPixels) {
    gifimage::TGIFImage image;
    Load(image, Animation(40, 30, {Frame(0, 0, 40, 30, Gradient(40, 30))}));
    fuzzing::FitIntoView(image, 16);
    gifimage::TGIFSubImage& frame = *image.Frames().FrameAt(0);
    const std::vector<std::uint8_t> expected = Gradient(40, 30);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(frame.PixelAt(x, y), expected[y * 40 + x]) << x << ", " << y;
}

} // namespace
