// Scaling an animation: every picture it shows is the input's picture scaled, whatever the
// disposals; a new pixel is transparent where most of what it covers is.

#include "gif/model/editing/animation_resize.h"

#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "tests/gif/model/editing/editing_fixture.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/viewer_composer.h"

namespace editingtest {
namespace {

using namespace gifimage;
using namespace testsupport;

TEST(AnimationResize, GrowingByAWholeFactorRepeatsEveryPixelOfEveryPicture) {
    const Bytes input = MixedAnimation();
    const ViewerPlay before = PlayAsViewer(input, Viewer::Giflib);
    for (const TResizeFilter filter :
         {TResizeFilter::Box, TResizeFilter::Mitchell, TResizeFilter::Lanczos}) {
        const auto image = Loaded(input);
        ResizeAnimation(*image, 24, 8, filter);
        const ViewerPlay after = PlayAsViewer(Saved(*image), Viewer::Giflib);
        EXPECT_EQ(after.Loop, 3);
        ASSERT_EQ(after.Width, 24);
        ASSERT_EQ(after.Pictures.size(), before.Pictures.size());
        if (filter != TResizeFilter::Box)
            continue; // smooth filters blend neighbours: the sizes and timing are the check
        for (std::size_t i = 0; i < before.Pictures.size(); ++i) {
            EXPECT_EQ(after.Pictures[i].Delay, before.Pictures[i].Delay);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 24; ++x)
                    ASSERT_EQ(after.Pictures[i].Pixels[std::size_t(y) * 24 + x],
                              before.Pictures[i].Pixels[std::size_t(y / 2) * 6 + x / 4])
                        << "picture " << i << " at " << x << ", " << y;
        }
    }
}

TEST(AnimationResize, ShrinkingAveragesAndMostlyTransparentAreasStayTransparent) {
    // Left half: three of four pixels transparent; right half: one of four.
    const Bytes input = Animation(4, 2, {Frame(0, 0, 4, 2, {0, 0, 3, 3, 0, 3, 3, 0}, 10, 1, 0)});
    const auto image = Loaded(input);
    ResizeAnimation(*image, 2, 1, TResizeFilter::Box);
    const ViewerPlay after = PlayAsViewer(Saved(*image), Viewer::Giflib);
    ASSERT_EQ(after.Pictures.size(), 1u);
    const std::vector<std::uint32_t> expected = {
        PlayAsViewer(input, Viewer::Giflib).Pictures[0].Pixels[0], 0x030303};
    EXPECT_EQ(after.Pictures[0].Pixels, expected);
}

TEST(AnimationResize, OnePixelAndSizesOutOfRange) {
    const auto image = Loaded(MixedAnimation());
    ResizeAnimation(*image, 1, 1, TResizeFilter::Lanczos);
    const auto read = DecodeWithGiflib(Saved(*image));
    EXPECT_TRUE(read.Complete);
    EXPECT_EQ(read.Frames.size(), 4u);
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{70000, 1}})
        EXPECT_THROW(ResizeAnimation(*image, width, height, TResizeFilter::Box), GIFException);
}

} // namespace
} // namespace editingtest
