// The lossy step of the optimiser: an animation reduced to a few colours, then optimised,
// shows the same frames for the same time, loops alike and keeps its transparent pixels; only
// its colours change, and not by much.

#include <cmath>
#include <set>

#include "gif/model/drawing/animation_recording.h"
#include "gif/model/drawing/animation_timeline.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/optimizing/animation_colors.h"
#include "gif/model/optimizing/optimization_levels.h"
#include "tests/gif/model/optimizing/optimizer_fixture.h"
#include "tests/support/corpus.h"
#include "tests/support/drawing_test_util.h"

namespace optimizertest {
namespace {

using namespace gifimage;

using TPicture = std::vector<std::uint32_t>;

// The picture on the screen after every frame of one pass, over background (0xRRGGBB).
std::vector<TPicture> ComposedPictures(TGIFImage& image, std::uint32_t background) {
    const std::unique_ptr<host::TBitmap> surface =
        rendertest::Canvas(image.Width(), image.Height(), background);
    std::vector<TPicture> pictures;
    RecordAnimation(image, *surface, 1, [&](int, int) {
        pictures.push_back(rendertest::Colors(*surface));
        return true;
    });
    return pictures;
}

std::uint32_t RedGreenBlue(host::TColor color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

// What each frame tells the viewer besides its colours: its place and size, delay and
// disposal, and which of its pixels are transparent.
std::vector<std::string> FrameFacts(const TGIFImage& image) {
    std::vector<std::string> facts;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFSubImage& frame = *image.Frames().FrameAt(i);
        const TGIFGraphicControlExtension* control = frame.ControlExtension();
        std::string fact =
            std::to_string(frame.FrameLeft()) + "," + std::to_string(frame.FrameTop()) + " " +
            std::to_string(frame.FrameWidth()) + "x" + std::to_string(frame.FrameHeight()) +
            " delay " + std::to_string(control ? control->DelayHundredths() : 0) + " disposal " +
            std::to_string(control ? control->DisposalMode() : 0) + " ";
        for (std::int64_t p = 0; p < frame.PixelBytes(); ++p)
            fact += frame.HasTransparency() && frame.Pixels()[p] == control->TransparentIndex()
                        ? '.'
                        : '#';
        facts.push_back(fact);
    }
    return facts;
}

// The loop count of the first looping extension, or -1.
int LoopCount(const TGIFImage& image) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFExtensionList& extensions = image.Frames().FrameAt(i)->Extensions();
        for (int k = 0; k < extensions.ItemCount(); ++k)
            if (auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(extensions.ExtensionAt(k)))
                return loop->LoopCount();
    }
    return -1;
}

int LargestTable(const TGIFImage& image) {
    int largest = image.GlobalColorMap().EntryCount();
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        largest = std::max(largest, image.Frames().FrameAt(i)->LocalColorMap().EntryCount());
    return largest;
}

// The peak signal-to-noise ratio of the reduced pictures against the original ones, over the
// pixels the animation covers; expects the background to show through in exactly the same
// places.
double SeeThroughKeptAndPsnr(const std::vector<TPicture>& original,
                             const std::vector<TPicture>& reduced, std::uint32_t background) {
    double squares = 0;
    std::int64_t samples = 0;
    for (std::size_t p = 0; p < original.size(); ++p)
        for (std::size_t i = 0; i < original[p].size(); ++i) {
            const std::uint32_t a = original[p][i], b = reduced[p][i];
            if ((a == background) != (b == background)) {
                ADD_FAILURE() << "picture " << p << ", pixel " << i << ": see-through changed";
                return 0;
            }
            if (a == background)
                continue;
            for (int shift = 0; shift < 24; shift += 8) {
                const double d = double(a >> shift & 0xFF) - double(b >> shift & 0xFF);
                squares += d * d;
                ++samples;
            }
        }
    const double mse = squares / double(std::max<std::int64_t>(samples, 1));
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

struct TLossyCase {
    int Colors;
    TDitherMethod Dither;
    int Level;
    // In decibels, for every day picture: one to two below the worst one measured (their
    // smooth night-sky gradients cost most); the mean lies 5 to 6 above.
    double PsnrFloor;
};

class LossyReduction : public OptimizerTest, public ::testing::WithParamInterface<TLossyCase> {};

// The reduction alone keeps every frame as it was but for its colours; the optimisation after
// it shows exactly what the reduction made.
TEST_P(LossyReduction, DayPicturesKeepTheirAnimationAndLoseLittle) {
    const TLossyCase& c = GetParam();
    for (int day = 1; day <= 32; ++day) {
        const std::string file =
            std::string(GIFIMAGE_PICTURES_DIR) + "/Bild" + std::to_string(day) + ".gif";
        SCOPED_TRACE(file);
        const Bytes bytes = testsupport::ReadFileBytes(file);
        const std::unique_ptr<TGIFImage> original = LoadBytes(bytes);
        std::unique_ptr<TGIFImage> reduced = LoadBytes(bytes);
        ReduceAnimationColors(*reduced, c.Colors, c.Dither,
                              (LevelPasses(c.Level) & OptimizeMerge) != 0);
        reduced = LoadBytes(EncodedBytes(*reduced));
        EXPECT_LE(LargestTable(*reduced), c.Colors);
        EXPECT_EQ(FrameFacts(*reduced), FrameFacts(*original));
        EXPECT_EQ(LoopCount(*reduced), LoopCount(*original));
        const std::uint32_t background = RedGreenBlue(UnusedColor(*original, *reduced));
        EXPECT_GE(SeeThroughKeptAndPsnr(ComposedPictures(*original, background),
                                        ComposedPictures(*reduced, background), background),
                  c.PsnrFloor);

        const std::unique_ptr<TGIFImage> optimized = LoadBytes(EncodedBytes(*reduced));
        OptimizeAtLevel(*optimized, c.Level);
        const std::unique_ptr<TGIFImage> reread = LoadBytes(EncodedBytes(*optimized));
        EXPECT_LE(LargestTable(*reread), c.Colors);
        EXPECT_EQ(AnimationChange(*reduced, *reread), std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LossyReduction,
                         ::testing::Values(TLossyCase{64, ditherFloydSteinberg, 2, 28},
                                           TLossyCase{16, ditherNone, 3, 24},
                                           TLossyCase{256, ditherStucki, 1, 40}));

class AnimationColors : public OptimizerTest {};

// Frame 0 has a local table of eight greys (255 - i) and four of them on a row of four; frame
// 1 uses the global greys (i, i, i), index 3 transparent, over pixels 0 and 2. The background
// is global entry 3, made white.
Bytes TwoTables() {
    Bytes bytes = testsupport::Animation(
        4, 1,
        {testsupport::Concat(
             {testsupport::GraphicControl(0x04, 10, 0),
              testsupport::WithLocalTable(testsupport::Image(0, 0, 4, 1, {0, 2, 5, 7}, 3), 8)}),
         testsupport::Frame(0, 0, 4, 1, {3, 1, 3, 2}, 10, 1, 3)});
    // The background index follows the screen's packed byte; entry 3 starts 9 bytes into the
    // table after it.
    bytes[11] = 3;
    std::fill_n(bytes.begin() + 13 + 9, 3, 0xFF);
    return bytes;
}
const Bytes kTwoTables = TwoTables();

TEST_F(AnimationColors, OneGlobalTableAndTheTransparentPixelsKeptApart) {
    const std::unique_ptr<TGIFImage> image = LoadBytes(kTwoTables);
    ReduceAnimationColors(*image, 3, ditherFloydSteinberg, false);
    // Two colours and the transparent entry; a file stores a fourth, black, as tables there
    // have a power of two entries.
    EXPECT_EQ(image->GlobalColorMap().EntryCount(), 3);
    // The white background goes to the light one of the two.
    EXPECT_GT(ColorToTriple(image->FileHeader().BackgroundColor()).Red, 240);
    const std::unique_ptr<TGIFImage> reread = LoadBytes(EncodedBytes(*image));
    const TGIFSubImage& first = *reread->Frames().FrameAt(0);
    const TGIFSubImage& second = *reread->Frames().FrameAt(1);
    EXPECT_EQ(first.LocalColorMap().EntryCount(), 0);
    ASSERT_TRUE(second.HasTransparency());
    const std::uint8_t transparent = second.ControlExtension()->TransparentIndex();
    const std::uint8_t* pixels = second.Pixels();
    EXPECT_EQ(pixels[0], transparent);
    EXPECT_EQ(pixels[2], transparent);
    EXPECT_NE(pixels[1], transparent);
    EXPECT_NE(pixels[3], transparent);
    for (int x = 0; x < 4; ++x)
        EXPECT_NE(first.Pixels()[x], transparent);
    EXPECT_EQ(FrameFacts(*reread), FrameFacts(*LoadBytes(kTwoTables)));
}

TEST_F(AnimationColors, FewEnoughColoursComeThroughExactly) {
    // Six colours in all, with the transparent one: eight entries lose none.
    const std::unique_ptr<TGIFImage> original = LoadBytes(kTwoTables);
    const std::unique_ptr<TGIFImage> image = LoadBytes(kTwoTables);
    ReduceAnimationColors(*image, 8, ditherStucki, true);
    OptimizeAtLevel(*image, 2);
    EXPECT_EQ(AnimationChange(*original, *image), std::nullopt);
}

// Three frames of 16 x 16 over the 256 greys of the global table (i, i, i), every grey once;
// the second is the first with a black square of 4 x 4 at (6, 6), the third the first again.
Bytes StillAroundASquare() {
    std::vector<std::uint8_t> first(256), second(256);
    for (int i = 0; i < 256; ++i)
        first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 97 % 256);
    second = first;
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x)
            second[static_cast<std::size_t>(16 * y + x)] = 0;
    const auto frame = [](const std::vector<std::uint8_t>& pixels) {
        return testsupport::Concat({testsupport::GraphicControl(0x04, 10, 0),
                                    testsupport::Image(0, 0, 16, 16, pixels, 8)});
    };
    return testsupport::Concat(
        {testsupport::Header(16, 16, 256), frame(first), frame(second), frame(first), Bytes{0x3B}});
}

TEST_F(AnimationColors, PixelsThatStayTheSameKeepTheirIndexUnderErrorDiffusion) {
    // Floyd-Steinberg carries each pixel's error on to the ones after it; the square changes
    // the errors below it, and without care the still pixels there would flicker.
    const std::unique_ptr<TGIFImage> image = LoadBytes(StillAroundASquare());
    ReduceAnimationColors(*image, 8, ditherFloydSteinberg, false);
    const std::uint8_t* first = image->Frames().FrameAt(0)->Pixels();
    const std::uint8_t* second = image->Frames().FrameAt(1)->Pixels();
    const std::uint8_t* third = image->Frames().FrameAt(2)->Pixels();
    std::set<std::uint8_t> used(first, first + 256);
    EXPECT_GT(used.size(), 4u); // the greys are dithered over the eight colours
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool square = x >= 6 && x < 10 && y >= 6 && y < 10;
            if (!square) {
                EXPECT_EQ(second[16 * y + x], first[16 * y + x]) << x << "," << y;
                EXPECT_EQ(third[16 * y + x], first[16 * y + x]) << x << "," << y;
            }
        }
}

TEST_F(AnimationColors, AFrameShownLongerGetsMoreOfThePalette) {
    // Eight greys for a second, then eight reds far apart for two hundredths, as many
    // pixels of each: counted by pixels the two would share the four colours; counted by time
    // the greys take three.
    const auto frame = [](std::uint16_t delay, std::vector<std::uint8_t> pixels) {
        return testsupport::Concat({testsupport::GraphicControl(0x04, delay, 0),
                                    testsupport::Image(0, 0, 8, 1, pixels, 4)});
    };
    const Bytes bytes = testsupport::Concat(
        {testsupport::HeaderWithColors(8, 1,
                                       {0x404040, 0x585858, 0x707070, 0x888888, 0xA0A0A0, 0xB8B8B8,
                                        0xD0D0D0, 0xE8E8E8, 0x100000, 0x300000, 0x500000, 0x700000,
                                        0x900000, 0xB00000, 0xD00000, 0xF00000}),
         frame(100, {0, 1, 2, 3, 4, 5, 6, 7}), frame(2, {8, 9, 10, 11, 12, 13, 14, 15}),
         Bytes{0x3B}});
    const std::unique_ptr<TGIFImage> image = LoadBytes(bytes);
    ReduceAnimationColors(*image, 4, ditherNone, false);
    int greys = 0;
    for (int i = 0; i < image->GlobalColorMap().EntryCount(); ++i) {
        const TGIFColor c = image->GlobalColorMap().Entries()[i];
        greys += c.Red == c.Green && c.Green == c.Blue;
    }
    EXPECT_EQ(greys, 3);
}

} // namespace
} // namespace optimizertest
