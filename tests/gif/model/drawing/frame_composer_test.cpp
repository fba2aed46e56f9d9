// The composer in indices against the composer in 32 bits: the same frames and disposals must
// leave the destination with the same pixels after every frame.

#include <filesystem>
#include <random>

#include "gif/model/animation_facts.h"
#include "gif/model/drawing/frame_composer.h"
#include "gif/model/graphic_control_extension.h"
#include "host/graphics/device_context.h"
#include "host/graphics/surface.h"
#include "tests/gif/model/drawing/painter_fixture.h"
#include "tests/support/corpus.h"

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

// Every pixel of the destination as it is.
std::vector<std::uint32_t> Pixels(TDestination& destination) {
    const host::gdi::Surface& surface = *host::gdi::DrawingSurface32(destination.Canvas().Handle());
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface.Height(); ++y)
        pixels.insert(pixels.end(), surface.Row32(y), surface.Row32(y) + surface.Width());
    return pixels;
}

class FrameComposer : public PainterTest {
protected:
    // Plays every frame of image through both composers onto red destinations a little larger
    // than rect; the destinations must agree after every frame.
    static void ExpectSamePixels(TGIFImage& image, const host::TRect& rect, bool transparent,
                                 bool clearFirst) {
        const TGIFPaintOptions options = poAnimate | (transparent ? poTransparent : 0);
        TDestination inIndices(rect.Right + 2, rect.Bottom + 3);
        TDestination in32Bits(rect.Right + 2, rect.Bottom + 3);
        ASSERT_TRUE(TFrameComposer::ComposesInIndices(image, inIndices.Canvas(), rect, options));
        TFrameComposer indices(inIndices.Canvas(), rect, host::clWhite, transparent, true);
        TFrameComposer bits(in32Bits.Canvas(), rect, host::clWhite, transparent, false);
        std::uint8_t previous = DisposalKeep;
        for (int i = 0; i < image.Frames().ItemCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            TGIFFrame& frame = *image.Frames().FrameAt(i);
            const auto disposal = static_cast<std::uint8_t>(DisposalOf(frame));
            indices.PaintFrame(frame, disposal, previous, clearFirst && i == 0, options);
            bits.PaintFrame(frame, disposal, previous, clearFirst && i == 0, options);
            ASSERT_EQ(Pixels(inIndices), Pixels(in32Bits));
            previous = disposal;
        }
    }
};

// Transparent and opaque painters, the first frame cleared or not, the screen at the corner of
// the destination or inside it.
TEST_F(FrameComposer, ComposingInIndicesGivesThePixelsOfComposingIn32Bits) {
    std::mt19937 random(26);
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(testing::Message() << "animation " << n);
        const int width = 1 + static_cast<int>(random() % 12);
        const int height = 1 + static_cast<int>(random() % 6);
        auto image = LoadImage(RandomAnimation(random, width, height), 0);
        const int inside = n % 5 == 0 ? 1 : 0;
        ExpectSamePixels(*image, host::Bounds(inside, 2 * inside, width, height), n % 2 == 0,
                         n % 3 == 0);
    }
}

// The day pictures that restore the background or the previous picture, with the colours of
// their global tables only: what the calendar composes in indices.
TEST_F(FrameComposer, TheDayPicturesComposeInIndicesAsIn32Bits) {
    int composed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GIFIMAGE_PICTURES_DIR)) {
        if (entry.path().extension() != ".gif")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        auto image = LoadImage(testsupport::ReadFileBytes(entry.path().string()), 0);
        TDestination probe(image->Width(), image->Height());
        if (!TFrameComposer::ComposesInIndices(*image, probe.Canvas(), probe.Rect(), 0))
            continue;
        ++composed;
        for (const bool transparent : {true, false})
            ExpectSamePixels(*image, host::Rect(0, 0, image->Width(), image->Height()), transparent,
                             false);
    }
    EXPECT_GT(composed, 10);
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
