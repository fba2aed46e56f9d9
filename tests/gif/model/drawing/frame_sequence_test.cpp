#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gif/model/drawing/frame_sequence.h"
#include "tests/gif/model/drawing/painter_fixture.h"

namespace paintertest {
namespace {

using gifimage::ComposeFrames;
using gifimage::TComposedFrame;

constexpr host::TColor kBackground = 0x00C0FF; // red FF, green C0, blue 00

// One picture as letters per pixel: '0' to '3' for the grey entries (i, i, i), 'b' for the
// background, '?' for anything else.
std::string Letters(const TComposedFrame& picture) {
    std::string text;
    for (std::size_t i = 0; i < picture.Rgba.size(); i += 4) {
        const std::uint8_t* p = &picture.Rgba[i];
        if (p[3] != 255)
            text += '!';
        else if (p[0] == 0xFF && p[1] == 0xC0 && p[2] == 0x00)
            text += 'b';
        else if (p[0] == p[1] && p[1] == p[2] && p[0] <= 3)
            text += static_cast<char>('0' + p[0]);
        else
            text += '?';
    }
    return text;
}

struct TSeen {
    int Frame;
    int Pass;
    int DelayMs;
    std::string Picture;
    bool operator==(const TSeen&) const = default;
};

std::vector<TSeen> Compose(gifimage::TGIFImage& image, int passes) {
    std::vector<TSeen> seen;
    ComposeFrames(image, passes, kBackground, [&](const TComposedFrame& picture) {
        EXPECT_EQ(picture.Rgba.size(), std::size_t(picture.Width) * picture.Height * 4);
        seen.push_back({picture.Frame, picture.Pass, picture.DelayMs, Letters(picture)});
        return true;
    });
    return seen;
}

// The pictures come with their disposal applied and the delays a viewer waits, and not one
// wait is made: the clock stands where it stood.
TEST_F(PainterTest, FramesAreComposedWithTheirDisposalsWithoutAnyWait) {
    const auto image =
        LoadImage(Animation(3, 1,
                            {Loop(0), Frame(0, 0, 2, 1, {1, 1}, 500, 2), // restores the background
                             Frame(1, 0, 2, 1, {2, 2}, 0, 3),            // restores the previous
                             Frame(2, 0, 1, 1, {3}, 2, 1, 3)}), // transparent: shows through
                  0);
    const std::int64_t before = Clock.Now();
    const std::vector<TSeen> expected = {
        {0, 0, 6000, "11b"}, {1, 0, 120, "b22"}, {2, 0, 36, "bbb"},
        {0, 1, 6000, "11b"}, {1, 1, 120, "b22"}, {2, 1, 36, "bbb"},
    };
    EXPECT_EQ(Compose(*image, 2), expected);
    EXPECT_EQ(Clock.Now(), before);
    EXPECT_TRUE(Clock.Waits(host::TWaitKind::Sleep).empty());
}

TEST_F(PainterTest, AStillPictureIsComposedOnceWithoutTime) {
    const auto image = LoadImage(Animation(2, 1, {Frame(1, 0, 1, 1, {3}, 100)}), 0);
    const std::vector<TSeen> expected = {{0, 0, 0, "b3"}};
    EXPECT_EQ(Compose(*image, 3), expected);
    const auto empty = std::make_unique<gifimage::TGIFImage>();
    EXPECT_TRUE(Compose(*empty, 1).empty());
}

// The sink stops the composing by its answer, and its own exception reaches the caller as it
// was thrown; the image's handlers are its own again afterwards.
TEST_F(PainterTest, TheSinkStopsTheComposingOrRaisesThroughIt) {
    const auto image = LoadImage(EndlessAnimation(), 0);
    int calls = 0;
    ComposeFrames(*image, 5, kBackground, [&](const TComposedFrame&) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
    EXPECT_THROW(
        ComposeFrames(*image, 1, kBackground,
                      [](const TComposedFrame&) -> bool { throw std::range_error("sink"); }),
        std::range_error);
    EXPECT_FALSE(image->OnFrameEnd);
    EXPECT_FALSE(image->OnGIFWarning);
}

// Not waiting is for composing only: a painter on a screen keeps the delays, or it would never
// run the program's messages.
TEST_F(PainterTest, DrawKeepsTheDelaysWhateverTheOptionsSay) {
    const auto image =
        LoadImage(EndlessAnimation(), gifimage::poAnimate | gifimage::poTransparent |
                                          gifimage::poDirectPaint | gifimage::poNoWait);
    TDestination destination(2, 1);
    const std::int64_t before = Clock.Now();
    image->Draw(destination.Canvas(), destination.Rect());
    EXPECT_GE(Clock.Now() - before, 2400); // frames 1 and 2 each wait 100 units of 12 ms
    EXPECT_EQ(destination.Picture(), "23");
}

} // namespace
} // namespace paintertest
