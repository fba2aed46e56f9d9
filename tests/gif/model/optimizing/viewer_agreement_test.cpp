// Files in which a careless optimiser writes what some common viewer shows differently from
// the input: each is optimised at every level, and with its colours brought into 256 first,
// and must then show the same to our own player and to the test kit's composer in the manner
// of every viewer family. The check after each case makes sure the trap was there.

#include <functional>

#include "gif/base/gif_exception.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/optimizing/animation_colors.h"
#include "gif/model/optimizing/optimization_levels.h"
#include "tests/gif/model/optimizing/optimizer_fixture.h"
#include "tests/support/viewer_composer.h"

namespace optimizertest {
namespace {

using namespace gifimage;
using testsupport::Animation;
using testsupport::Concat;
using testsupport::Frame;
using testsupport::Loop;

constexpr int kKeep = DisposalKeep;
constexpr int kBackground = DisposalRestoreBackground;

struct Case {
    const char* Name;
    Bytes Gif;
    // What every optimised file must hold besides, given its bytes.
    std::function<void(const Bytes&)> Check;
};

int LoopCountOf(TGIFImage& image, int frame) {
    const TGIFExtensionList& extensions = image.Frames().FrameAt(frame)->Extensions();
    for (int k = 0; k < extensions.ItemCount(); ++k)
        if (const auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(extensions.ExtensionAt(k)))
            return loop->LoopCount();
    return -1;
}

class ViewerAgreement : public OptimizerTest {};

// Three frames, each with a 16-grey table of its own from which it uses the same four entries;
// two of them also restore the background. The global table has room for those colours.
Bytes TablesOfTheirOwn() {
    const auto frame = [](std::uint8_t packed, const std::vector<std::uint8_t>& pixels) {
        return Concat({testsupport::GraphicControl(packed, 10, 0),
                       testsupport::WithLocalTable(testsupport::Image(0, 0, 4, 2, pixels, 4), 16)});
    };
    constexpr std::uint8_t kKeepPacked = kKeep << 2;
    constexpr std::uint8_t kBackgroundPacked = kBackground << 2;
    return Animation(4, 2,
                     {frame(kKeepPacked, {4, 5, 6, 7, 7, 6, 5, 4}),
                      frame(kBackgroundPacked, {5, 6, 7, 7, 4, 4, 6, 5}),
                      frame(kBackgroundPacked, {7, 4, 4, 5, 6, 6, 4, 7})});
}

// The ways a file is optimised: each level, and each after the colours were reduced.
const struct {
    const char* Name;
    int Level;
    int Colors;
} kWays[] = {{"-O1", 1, 0}, {"-O2", 2, 0}, {"-O3", 3, 0}, {"--colors 256 -O2", 2, 256}};

TEST_F(ViewerAgreement, EveryViewerShowsTheOutputAsItShowedTheInput) {
    const Case cases[] = {
        {"a transparent index beyond the table, used by no pixel, stays off the pixels",
         Animation(2, 1,
                   {Frame(0, 0, 2, 1, {0, 1}, 10, kKeep, 255),
                    Frame(0, 0, 2, 1, {1, 1}, 10, kKeep, 255)}),
         nullptr},
        {"a restoring frame whose disposal is dropped keeps its picture in every viewer",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 10, kBackground),
                    Frame(1, 0, 1, 1, {2}, 10, kBackground),
                    Frame(0, 0, 3, 1, {3, 2, 3}, 10, kBackground)}),
         [](const Bytes& out) {
             const auto image = LoadBytes(out);
             EXPECT_NE(image->Frames().FrameAt(1)->ControlExtension()->DisposalMode(),
                       DisposalUnspecified);
         }},
        {"a delay of 0 between two delays keeps its graphic control",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 50), Frame(0, 0, 3, 1, {2, 2, 2}, 0),
                    Frame(0, 0, 3, 1, {3, 3, 3}, 50)}),
         [](const Bytes& out) {
             EXPECT_NE(LoadBytes(out)->Frames().FrameAt(1)->ControlExtension(), nullptr);
         }},
        {"a delay of 0 takes no time of a deleted frame",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 0), Frame(0, 0, 3, 1, {0, 0, 0}, 10, kKeep, 0),
                    Frame(1, 0, 1, 1, {2}, 20)}),
         [](const Bytes& out) {
             EXPECT_EQ(LoadBytes(out)->Frames().FrameAt(0)->ControlExtension()->DelayHundredths(),
                       0);
         }},
        {"looping extensions that disagree stay as they are",
         Animation(3, 1,
                   {Concat({Loop(40), Loop(50), Frame(0, 0, 3, 1, {1, 1, 1}, 10)}),
                    Concat({Loop(60), Frame(0, 0, 3, 1, {2, 2, 2}, 10)}), Loop(70)}),
         [](const Bytes& out) {
             const auto image = LoadBytes(out);
             EXPECT_EQ(LoopCountOf(*image, 0), 40);
             EXPECT_EQ(LoopCountOf(*image, 1), 60);
             // After the last picture, where copying an image would lose it.
             ASSERT_EQ(image->Frames().ItemCount(), 3);
             EXPECT_EQ(LoopCountOf(*image, 2), 70);
         }},
        {"an animation of equal pictures stays an animation",
         Animation(3, 1,
                   {Concat({Loop(0), Frame(0, 0, 3, 1, {1, 2, 1}, 10)}),
                    Frame(0, 0, 3, 1, {1, 2, 1}, 10), Frame(0, 0, 3, 1, {1, 2, 1}, 10)}),
         [](const Bytes& out) { EXPECT_GE(LoadBytes(out)->Frames().ItemCount(), 2); }},
        {"frames with tables of their own keep their colours in one table", TablesOfTheirOwn(),
         nullptr},
        {"a frame without a graphic control gains none",
         Animation(3, 1,
                   {Frame(0, 0, 3, 1, {1, 1, 1}, 30), testsupport::Image(0, 0, 3, 1, {1, 2, 1})}),
         [](const Bytes& out) {
             EXPECT_EQ(LoadBytes(out)->Frames().FrameAt(1)->ControlExtension(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto original = LoadBytes(c.Gif);
        for (const auto& way : kWays) {
            SCOPED_TRACE(way.Name);
            const auto optimized = LoadBytes(c.Gif);
            if (way.Colors > 0)
                ReduceAnimationColors(*optimized, way.Colors, ditherFloydSteinberg, true);
            OptimizeAtLevel(*optimized, way.Level);
            const Bytes out = EncodedBytes(*optimized);
            EXPECT_EQ(AnimationChange(*original, *LoadBytes(out)), std::nullopt);
            EXPECT_EQ(testsupport::ViewerDifference(c.Gif, out), std::nullopt);
            if (c.Check)
                c.Check(out);
        }
    }
}

TEST_F(ViewerAgreement, NoLevelWritesMoreThanItsInput) {
    // One frame whose merge would add a colour, and so a bit to every pixel.
    const Bytes gif = Animation(2, 1,
                                {Frame(0, 0, 2, 1, {0, 1}, 10), Frame(0, 0, 2, 1, {0, 2}, 10),
                                 Frame(0, 0, 2, 1, {3, 2}, 10)});
    const std::size_t before = EncodedBytes(*LoadBytes(gif)).size();
    for (int level = 1; level <= 3; ++level) {
        const auto image = LoadBytes(gif);
        OptimizeAtLevel(*image, level);
        EXPECT_LE(EncodedBytes(*image).size(), before) << "level " << level;
    }
}

TEST_F(ViewerAgreement, TheThirdLevelJoinsLocalTablesToTheGlobalOneWhenTheyFit) {
    const Bytes gif = TablesOfTheirOwn();
    const auto image = LoadBytes(gif);
    OptimizeAtLevel(*image, 3);
    for (int i = 0; i < image->Frames().ItemCount(); ++i)
        EXPECT_EQ(image->Frames().FrameAt(i)->LocalColorMap().EntryCount(), 0) << "frame " << i;
    EXPECT_LT(EncodedBytes(*image).size(), gif.size());
}

TEST_F(ViewerAgreement, ReducingAFrameWithoutAnyColourTableIsRefused) {
    // No global table, and the frames none of their own: what they show is each viewer's
    // own choice, and a new table would choose for all of them.
    const Bytes gif = Concat({testsupport::Header(3, 1, 0), Frame(0, 0, 3, 1, {0, 1, 2}, 10),
                              Frame(0, 0, 3, 1, {1, 2, 3}, 10), Bytes{0x3B}});
    const auto image = LoadBytes(gif);
    EXPECT_THROW(ReduceAnimationColors(*image, 256, ditherNone, true), GIFException);
    EXPECT_EQ(EncodedBytes(*image), EncodedBytes(*LoadBytes(gif)));
}

TEST_F(ViewerAgreement, TheThirdLevelKeepsTheCallersHandlers) {
    const auto image = LoadBytes(
        Animation(3, 1, {Frame(0, 0, 3, 1, {1, 1, 1}, 10), Frame(0, 0, 3, 1, {1, 2, 1}, 10)}));
    int notifications = 0;
    image->OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t, bool,
                            const host::TRect&, const std::string&) { ++notifications; };
    image->OnGIFWarning = [](host::TObject*, std::uint8_t, const std::string&) {};
    OptimizeAtLevel(*image, 3);
    EXPECT_TRUE(image->OnProgress);
    EXPECT_TRUE(image->OnGIFWarning);
    EXPECT_GT(notifications, 0);
}

TEST_F(ViewerAgreement, AHugeScreenCostsWhatItsFramesCost) {
    // 65535 x 65535 pixels of screen (16 GB as one picture of 32-bit pixels), three 1 x 1
    // frames in two of its corners, the middle one restoring the background.
    const Bytes gif = Concat({testsupport::Header(65535, 65535, 4), Frame(0, 0, 1, 1, {1}, 10),
                              Frame(65534, 65534, 1, 1, {2}, 10, kBackground),
                              Frame(0, 0, 1, 1, {1}, 10), Bytes{0x3B}});
    for (int level = 1; level <= 3; ++level) {
        const auto image = LoadBytes(gif);
        OptimizeAtLevel(*image, level);
        ASSERT_EQ(image->Frames().ItemCount(), 3);
        EXPECT_EQ(image->Frames().FrameAt(1)->FrameLeft(), 65534);
    }
}

} // namespace
} // namespace optimizertest
