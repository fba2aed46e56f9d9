// The composer in indices against the composer in 32 bits: the same frames and disposals must
// leave the destination with the same pixels after every frame.

#include <random>

#include "gif/model/animation_facts.h"
#include "gif/model/drawing/frame_composer.h"
#include "gif/model/graphic_control_extension.h"
#include "tests/gif/model/drawing/painter_fixture.h"

namespace paintertest {
namespace {

using namespace gifimage;
using testsupport::Concat;
using testsupport::Image;
using testsupport::WithLocalTable;

// An animation of random frames on a screen of at most 12 x 6: each at a random place (up to
// past the screen's right and bottom edges), of random pixels, any disposal from 0 to 4, with
// or without a transparent index.
Bytes RandomAnimation(std::mt19937& random, int width, int height) {
    const auto below = [&random](int n) { return static_cast<int>(random() % n); };
    Bytes gif = Animation(width, height, {});
    gif.pop_back(); // the trailer
    const int frames = 2 + below(8);
    for (int i = 0; i < frames; ++i) {
        const int w = 1 + below(width), h = 1 + below(height);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
        for (std::uint8_t& pixel : pixels)
            pixel = static_cast<std::uint8_t>(below(4));
        const Bytes frame =
            Frame(below(width + 1), below(height + 1), w, h, pixels, 0, below(5), below(5) - 1);
        gif.insert(gif.end(), frame.begin(), frame.end());
    }
    gif.push_back(0x3B);
    return gif;
}

class FrameComposer : public PainterTest {};

// Transparent and opaque painters, the first frame cleared or not, the screen at the corner of
// the destination or inside it.
TEST_F(FrameComposer, ComposingInIndicesGivesThePixelsOfComposingIn32Bits) {
    std::mt19937 random(26);
    for (int n = 0; n < 300; ++n) {
        const int width = 1 + static_cast<int>(random() % 12);
        const int height = 1 + static_cast<int>(random() % 6);
        auto image = LoadImage(RandomAnimation(random, width, height), 0);
        const bool transparent = n % 2 == 0, clearFirst = n % 3 == 0, inside = n % 5 == 0;
        const TGIFPaintOptions options = poAnimate | (transparent ? poTransparent : 0);
        const host::TRect rect = host::Bounds(inside ? 1 : 0, inside ? 2 : 0, width, height);
        TDestination inIndices(width + 2, height + 3), in32Bits(width + 2, height + 3);
        ASSERT_TRUE(TFrameComposer::ComposesInIndices(*image, inIndices.Canvas(), rect, options));
        TFrameComposer indices(inIndices.Canvas(), rect, host::clWhite, transparent, true);
        TFrameComposer bits(in32Bits.Canvas(), rect, host::clWhite, transparent, false);
        std::uint8_t previous = DisposalKeep;
        for (int i = 0; i < image->Frames().ItemCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "animation " << n << ", frame " << i);
            TGIFFrame& frame = *image->Frames().FrameAt(i);
            const auto disposal = static_cast<std::uint8_t>(DisposalOf(frame));
            indices.PaintFrame(frame, disposal, previous, clearFirst && i == 0, options);
            bits.PaintFrame(frame, disposal, previous, clearFirst && i == 0, options);
            ASSERT_EQ(inIndices.Picture(), in32Bits.Picture());
            previous = disposal;
        }
    }
}

TEST_F(FrameComposer, ComposesInIndicesOnlyWhereEveryFrameDrawsWithTheGlobalColours) {
    const Bytes shared = Animation(3, 1, {Frame(0, 0, 3, 1, {1, 2, 3})});
    const Bytes local =
        Animation(3, 1, {Frame(0, 0, 3, 1, {1, 2, 3}), WithLocalTable(Image(0, 0, 1, 1, {1}), 2)});
    struct Case {
        const char* what;
        const Bytes* gif;
        host::TRect rect;
        TGIFPaintOptions options;
        bool expected;
    };
    const Case cases[] = {
        {"the global colours at the screen's size", &shared, host::Rect(1, 0, 4, 1), 0, true},
        {"a frame with a table of its own", &local, host::Rect(0, 0, 3, 1), 0, false},
        {"stretched", &shared, host::Rect(0, 0, 4, 1), 0, false},
        {"tiled", &shared, host::Rect(0, 0, 3, 1), poTile, false},
    };
    for (const Case& c : cases) {
        auto image = LoadImage(*c.gif, 0);
        TDestination destination(4, 1);
        EXPECT_EQ(
            TFrameComposer::ComposesInIndices(*image, destination.Canvas(), c.rect, c.options),
            c.expected)
            << c.what;
    }
    auto image = LoadImage(shared, poDither);
    TDestination destination(3, 1);
    EXPECT_FALSE(
        TFrameComposer::ComposesInIndices(*image, destination.Canvas(), destination.Rect(), 0))
        << "dithering";
}

} // namespace
} // namespace paintertest
