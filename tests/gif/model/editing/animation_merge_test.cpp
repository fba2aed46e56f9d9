// Putting animations together, taking one frame out, and comments.

#include "gif/model/editing/animation_merge.h"

#include <gtest/gtest.h>

#include "gif/model/editing/comments.h"
#include "gif/model/editing/frame_selection.h"
#include "tests/gif/model/editing/editing_fixture.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/image_loading.h"
#include "tests/support/viewer_composer.h"

namespace editingtest {
namespace {

using namespace gifimage;
using namespace testsupport;

// Two frames in colours of a table of its own (red, green, blue, white), looping for ever.
Bytes ColoredAnimation(int width, int height) {
    const std::vector<std::uint8_t> first(std::size_t(width) * height, 0);
    const std::vector<std::uint8_t> second(std::size_t(width) * height, 2);
    return Concat({HeaderWithColors(width, height, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}),
                   Loop(0), GraphicControl(4, 7, 0), Image(0, 0, width, height, first),
                   GraphicControl(4, 8, 0), Image(0, 0, width, height, second), Bytes{0x3B}});
}

TEST(AnimationMerge, TheFramesOfEachShowAsTheyDidWithTheirOwnColours) {
    const Bytes a = MixedAnimation();
    const Bytes b = ColoredAnimation(6, 4);
    const auto merged = Loaded(a);
    AppendAnimation(*merged, *Loaded(b));
    const ViewerPlay play = PlayAsViewer(Saved(*merged), Viewer::Giflib);
    const ViewerPlay first = PlayAsViewer(a, Viewer::Giflib);
    const ViewerPlay second = PlayAsViewer(b, Viewer::Giflib);
    EXPECT_EQ(play.Frames, 6);
    EXPECT_EQ(play.Loop, 3);
    ASSERT_EQ(play.Pictures.size(), first.Pictures.size() + second.Pictures.size());
    for (std::size_t i = 0; i < play.Pictures.size(); ++i) {
        const ViewerPicture& expected = i < first.Pictures.size()
                                            ? first.Pictures[i]
                                            : second.Pictures[i - first.Pictures.size()];
        EXPECT_EQ(play.Pictures[i].Pixels, expected.Pixels) << "picture " << i;
    }
    // The second file's loop is not carried into the middle.
    const auto read = DecodeWithGiflib(Saved(*merged));
    const std::string fifth(read.Frames[4].Extensions.begin(), read.Frames[4].Extensions.end());
    EXPECT_EQ(fifth.find("NETSCAPE"), std::string::npos);
}

TEST(AnimationMerge, TheScreenGrowsToHoldBoth) {
    const auto merged = Loaded(ColoredAnimation(3, 8));
    AppendAnimation(*merged, *Loaded(MixedAnimation()));
    EXPECT_EQ(merged->ScreenWidth(), 6);
    EXPECT_EQ(merged->ScreenHeight(), 8);
    EXPECT_TRUE(DecodeWithGiflib(Saved(*merged)).Complete);
}

TEST(AnimationMerge, ASingleFrameIsTheFrameAsStoredOnTheSameScreen) {
    const auto image = Loaded(MixedAnimation());
    const std::unique_ptr<TGIFDocument> single = SingleFrameAnimation(*image, 3);
    TGIFImage& saved = static_cast<TGIFImage&>(*single);
    const auto read = DecodeWithGiflib(Saved(saved));
    ASSERT_EQ(read.Frames.size(), 1u);
    EXPECT_EQ(read.Width, 6);
    EXPECT_EQ(read.Frames[0].Top, 2);
    EXPECT_EQ(read.Frames[0].LocalColors.size(), 12u);
    EXPECT_EQ(read.Frames[0].TransparentIndex, 3);
    EXPECT_EQ(PictureCount(*image), 4);
}

int CommentCount(const Bytes& gif) {
    int count = 0;
    const auto read = DecodeWithGiflib(gif);
    for (const auto& frame : read.Frames)
        for (std::size_t i = 0; i + 1 < frame.Extensions.size(); ++i)
            count += frame.Extensions[i] == 0x21 && frame.Extensions[i + 1] == 0xFE;
    return count;
}

TEST(Comments, AddedBeforeTheFirstPictureAndStrippedFromEveryFrame) {
    const auto image = Loaded(Animation(2, 1,
                                        {Comment({"old"}), Frame(0, 0, 2, 1, {0, 1}),
                                         Comment({"mid"}), Frame(0, 0, 2, 1, {1, 0})}));
    AddComment(*image, "first line\nsecond line");
    const Bytes added = Saved(*image);
    EXPECT_EQ(CommentCount(added), 3);
    const auto first = DecodeWithGiflib(added).Frames[0].Extensions;
    EXPECT_NE(std::string(first.begin(), first.end()).find("second line"), std::string::npos);
    StripComments(*image);
    EXPECT_EQ(CommentCount(Saved(*image)), 0);
}

} // namespace
} // namespace editingtest
