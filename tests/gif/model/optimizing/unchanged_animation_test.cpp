// Tiny hand-made animations on a screen of one row, each a trap where a careless optimiser
// changes what is shown: the optimised image must show the same pictures for the same time and
// repeat alike, in memory and written to a file. The colours are (i, i, i) for i = 0 to 3; the
// check after each case makes sure the pass was really tempted.

#include <functional>

#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "tests/gif/model/optimizing/optimizer_fixture.h"

namespace optimizertest {
namespace {

using namespace gifimage;
using testsupport::Animation;
using testsupport::Concat;
using testsupport::Frame;
using testsupport::GraphicControl;
using testsupport::Image;
using testsupport::Loop;

constexpr int kKeep = DisposalKeep;
constexpr int kBackground = DisposalRestoreBackground;
constexpr int kPrevious = DisposalRestorePrevious;

TGIFSubImage& FrameOf(TGIFImage& image, int index) {
    return *image.Frames().FrameAt(index);
}

int DelayOf(TGIFImage& image, int index) {
    return FrameOf(image, index).ControlExtension()->DelayHundredths();
}

int DisposalAt(TGIFImage& image, int index) {
    return FrameOf(image, index).ControlExtension()->DisposalMode();
}

struct Case {
    const char* Name;
    Bytes Gif;
    TOptimizeOptions Options;
    std::function<void(TGIFImage&)> Check;
};

class UnchangedAnimation : public OptimizerTest {};

TEST_F(UnchangedAnimation, EveryTrapOfTheTable) {
    const Case cases[] = {
        {"a frame that shows nothing gives its time to an opaque frame before it",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 40), Frame(0, 0, 3, 1, {0, 0, 0}, 30, kKeep, 0),
                    Frame(1, 0, 1, 1, {2}, 20)}),
         OptimizeCrop,
         [](TGIFImage& image) {
             ASSERT_EQ(image.Frames().ItemCount(), 2);
             EXPECT_EQ(DelayOf(image, 0), 70);
         }},
        {"a delay of 0, which viewers show for different times, takes no time of another",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 0), Frame(0, 0, 3, 1, {0, 0, 0}, 5, kKeep, 0),
                    Frame(1, 0, 1, 1, {2}, 20)}),
         OptimizeCrop, [](TGIFImage& image) { EXPECT_EQ(image.Frames().ItemCount(), 3); }},
        {"delays that do not fit into one keep their frames instead of wrapping",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 65535),
                    Frame(0, 0, 3, 1, {0, 0, 0}, 10, kKeep, 0), Frame(1, 0, 1, 1, {2}, 20)}),
         OptimizeCrop, [](TGIFImage& image) { EXPECT_EQ(image.Frames().ItemCount(), 3); }},
        {"a first frame that shows nothing shows the empty screen for its time",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {0, 0, 0}, 30, kKeep, 0), Frame(0, 0, 3, 1, {1, 2, 1}, 20)}),
         OptimizeCrop,
         [](TGIFImage& image) {
             ASSERT_EQ(image.Frames().ItemCount(), 2);
             EXPECT_EQ(FrameOf(image, 0).FrameWidth(), 1);
         }},
        {"a transparent frame that restores the background erases and stays",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(0, 0, 3, 1, {0, 0, 0}, 0, kBackground, 0),
                    Frame(1, 0, 1, 1, {2})}),
         OptimizeCrop | OptimizeCleanup,
         [](TGIFImage& image) { EXPECT_EQ(image.Frames().ItemCount(), 3); }},
        {"a transparent frame that restores the previous picture can go",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 20),
                    Frame(0, 0, 3, 1, {0, 0, 0}, 30, kPrevious, 0), Frame(1, 0, 1, 1, {2})}),
         OptimizeCrop, [](TGIFImage& image) { EXPECT_EQ(image.Frames().ItemCount(), 2); }},
        {"a transparent frame after a restoring one shows a picture of its own",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(1, 0, 1, 1, {2}, 0, kBackground),
                    Frame(0, 0, 3, 1, {0, 0, 0}, 30, kKeep, 0), Frame(0, 0, 1, 1, {3})}),
         OptimizeCrop, [](TGIFImage& image) { EXPECT_EQ(image.Frames().ItemCount(), 4); }},
        {"a transparent frame that starts the repetitions keeps its looping extension",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}),
                    Concat({Loop(0), Frame(0, 0, 3, 1, {0, 0, 0}, 0, kKeep, 0)}),
                    Frame(1, 0, 1, 1, {2})}),
         OptimizeCrop | OptimizeCleanup,
         [](TGIFImage& image) {
             ASSERT_EQ(image.Frames().ItemCount(), 3);
             EXPECT_EQ(LoopStartFrame(image), 1);
         }},
        {"cropping a frame that restores the background would leave its border standing",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(0, 0, 3, 1, {0, 2, 0}, 0, kBackground, 0),
                    Frame(1, 0, 1, 1, {3})}),
         OptimizeCrop, [](TGIFImage& image) { EXPECT_EQ(FrameOf(image, 1).FrameWidth(), 3); }},
        {"... unless the border shows the backdrop anyway",
         Animation(3, 1,
                   {Frame(1, 0, 1, 1, {1}), Frame(0, 0, 3, 1, {0, 2, 0}, 0, kBackground, 0),
                    Frame(1, 0, 1, 1, {3})}),
         OptimizeCrop, [](TGIFImage& image) { EXPECT_EQ(FrameOf(image, 1).FrameWidth(), 1); }},
        {"a smaller opaque frame does not hide what a larger one restores",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(0, 0, 3, 1, {2, 2, 2}, 0, kBackground),
                    Frame(1, 0, 1, 1, {3})}),
         OptimizeCleanup, [](TGIFImage& image) { EXPECT_EQ(DisposalAt(image, 1), kBackground); }},
        {"a covering frame that restores the previous picture brings back what lies under it",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(1, 0, 1, 1, {2}, 0, kBackground),
                    Frame(0, 0, 3, 1, {3, 3, 3}, 0, kPrevious), Frame(0, 0, 1, 1, {2})}),
         OptimizeCleanup, [](TGIFImage& image) { EXPECT_EQ(DisposalAt(image, 1), kBackground); }},
        {"an opaque frame over all of a restoring one makes its disposal needless",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}), Frame(1, 0, 1, 1, {2}, 10, kBackground),
                    Frame(0, 0, 3, 1, {3, 3, 3})}),
         OptimizeCleanup,
         [](TGIFImage& image) { EXPECT_EQ(DisposalAt(image, 1), kKeep); }},
        {"a frame that restores the background keeps its picture when the next paints over all "
         "of it that is not backdrop",
         Animation(3, 1,
                   {Concat({Loop(0), Frame(0, 0, 3, 1, {0, 1, 0}, 0, kBackground, 0)}),
                    Frame(0, 0, 3, 1, {2, 1, 0}, 0, kBackground, 0),
                    Frame(0, 0, 3, 1, {0, 3, 0}, 0, kBackground, 0)}),
         OptimizeCleanup,
         [](TGIFImage& image) {
             EXPECT_EQ(DisposalAt(image, 0), kKeep);
             EXPECT_EQ(DisposalAt(image, 1), kBackground);
         }},
        {"... in every pass: the repetition starts over what the last frame kept",
         Animation(3, 1,
                   {Concat({Loop(0), Frame(0, 0, 3, 1, {0, 1, 0}, 0, kBackground, 0)}),
                    Frame(0, 0, 3, 1, {0, 1, 2}, 0, kBackground, 0),
                    Frame(0, 0, 3, 1, {3, 0, 0}, 0, kKeep, 0)}),
         OptimizeCleanup, [](TGIFImage& image) { EXPECT_EQ(DisposalAt(image, 0), kBackground); }},
        {"of several graphic controls each says something: delay and transparency come from the "
         "first, the disposal from the last",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 20),
                    Concat({GraphicControl(DisposalKeep << 2, 0, 0),
                            GraphicControl(DisposalRestoreBackground << 2, 50, 0),
                            Image(1, 0, 1, 1, {2})}),
                    Frame(0, 0, 1, 1, {3}, 20)}),
         OptimizeCleanup,
         [](TGIFImage& image) { EXPECT_EQ(FrameOf(image, 1).Extensions().ItemCount(), 2); }},
        {"a transparent index shared with another frame must not be one of the frame's colours",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 3, 2}), Frame(0, 0, 3, 1, {2, 3, 1}, 0, kKeep, 3),
                    Frame(0, 0, 3, 1, {2, 3, 3})}),
         OptimizeMerge,
         [](TGIFImage& image) {
             ASSERT_TRUE(FrameOf(image, 2).HasTransparency());
             EXPECT_NE(FrameOf(image, 2).ControlExtension()->TransparentIndex(), 3);
         }},
        {"a looping extension on a later frame keeps the animation repeating from there",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}), Concat({Loop(3), Frame(1, 0, 1, 1, {2})}),
                    Frame(2, 0, 1, 1, {3})}),
         OptimizeCleanup | OptimizeColorMaps,
         [](TGIFImage& image) { EXPECT_EQ(LoopStartFrame(image), 1); }},
        {"the frame the repetitions start at is drawn over the last picture, not the one before",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}),
                    Concat({Loop(0), Frame(0, 0, 3, 1, {1, 2, 1})}),
                    Frame(0, 0, 3, 1, {3, 3, 3})}),
         OptimizeMerge,
         [](TGIFImage& image) { EXPECT_FALSE(FrameOf(image, 1).HasTransparency()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TGIFImage> optimized = OptimizedUnchanged(c.Gif, c.Options);
        c.Check(*optimized);
        // The refinements must fall into none of the traps either.
        OptimizedUnchanged(c.Gif, c.Options | OptimizeReuseIndex | OptimizeLongRuns |
                                      OptimizeMergeBySize | OptimizeMergeWithScreen |
                                      OptimizeGlobalTable);
    }
}

} // namespace
} // namespace optimizertest
