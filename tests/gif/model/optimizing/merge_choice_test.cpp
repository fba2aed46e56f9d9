// The choices that make merged frames small for the encoder: free pixels that follow the
// strings its table knows, transparent pixels filled with the colour behind them, and the
// global table ordered so that later frames need few bits.

#include <vector>

#include "gif/model/facade/sub_image.h"
#include "gif/model/optimizing/table_choice.h"
#include "tests/gif/model/optimizing/optimizer_fixture.h"
#include "tests/support/code_stream.h"

namespace optimizertest {
namespace {

using namespace gifimage;
using testsupport::Animation;
using testsupport::Frame;

// The number of bytes the plain encoder writes for the pixels at 2 bits.
std::size_t EncodedSize(const Bytes& pixels) {
    return testsupport::EncodeFrame(testsupport::Coder::LZW, 2, 4, pixels,
                                    static_cast<int>(pixels.size()), 1)
        .size();
}

TEST(FollowTable, FreePixelsJoinTheStringsTheTableKnowsAndNoOtherPixelChanges) {
    // A run of 1s teaches the table its strings; then 1s and 2s alternate, and each 2 may be
    // a 1 (free), except the last, which must stay.
    Bytes pixels(200, 1);
    Bytes free(200, 0);
    for (int k = 0; k < 100; ++k) {
        pixels.push_back(k % 2 == 0 ? 1 : 2);
        free.push_back(k % 2 == 1 && k != 99);
    }
    const Bytes other(pixels.size(), 1);
    std::vector<std::uint8_t> chosen(pixels.size(), 0);
    FollowTable(chosen, pixels, free, other);
    Bytes result = pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (free[i] == 0) {
            EXPECT_EQ(chosen[i], 0) << i;
        }
        if (chosen[i] != 0)
            result[i] = other[i];
    }
    EXPECT_EQ(result.back(), 2);
    EXPECT_EQ(std::count(result.begin(), result.end() - 1, 1), 299);
    EXPECT_LT(EncodedSize(result), EncodedSize(pixels));
}

class MergeChoices : public OptimizerTest {};

TEST_F(MergeChoices, ATransparentPixelTakesTheColourBehindItWhereThatMakesLongerRuns) {
    // Frame 0 alternates 1 and 2; frame 1 shows 2 everywhere, half of it through transparent
    // pixels (3) over frame 0's 2s, and its last row repeats frame 0's.
    Bytes first;
    Bytes second;
    for (int i = 0; i < 64 * 4; ++i) {
        first.push_back(i % 2 == 0 ? 1 : 2);
        second.push_back(i >= 64 * 3 ? first.back() : i % 2 == 0 ? 2 : 3);
    }
    const Bytes animation =
        Animation(64, 4, {Frame(0, 0, 64, 4, first, 10), Frame(0, 0, 64, 4, second, 10, 1, 3)});
    const auto optimized =
        OptimizedUnchanged(animation, OptimizeMerge | OptimizeMergeWithScreen | OptimizeLongRuns);
    // Inside the rectangle of what changes (columns 0 to 62 of the first three rows) every
    // pixel is a 2 now, one run; outside it the transparent pixels stay, for cropping.
    const TGIFSubImage& frame = *optimized->Frames().FrameAt(1);
    for (int y = 0; y < 3; ++y) {
        const std::uint8_t* row = frame.Pixels() + 64 * y;
        EXPECT_EQ(Bytes(row, row + 63), Bytes(63, 2)) << "row " << y;
        EXPECT_EQ(row[63], 3);
    }
}

TEST_F(MergeChoices, TheColoursMoreFramesUseComeFirstInTheGlobalTable) {
    // Frame 0 shows mostly 0 and 1, frame 1 only 2 and 3: by use alone 0 and 1 come first, by
    // the frames that use them 2 and 3 do, 3 the more used.
    Bytes first(64, 0);
    for (int i = 0; i < 64; ++i)
        first[static_cast<std::size_t>(i)] = i < 30 ? 0 : i < 58 ? 1 : i < 61 ? 2 : 3;
    const Bytes second = {3, 3, 3, 2};
    const Bytes animation =
        Animation(8, 8, {Frame(0, 0, 8, 8, first, 10), Frame(0, 0, 2, 2, second, 10)});
    const auto optimized = OptimizedUnchanged(animation, OptimizeColorMaps | OptimizeFrameOrder);
    const TGIFColorMap& table = optimized->GlobalColorMap();
    ASSERT_EQ(table.EntryCount(), 4);
    EXPECT_EQ(table.Entries()[0], (TGIFColor{3, 3, 3}));
    EXPECT_EQ(table.Entries()[1], (TGIFColor{2, 2, 2}));
    EXPECT_EQ(table.Entries()[2], (TGIFColor{0, 0, 0}));
    const TGIFSubImage& frame = *optimized->Frames().FrameAt(1);
    EXPECT_EQ(Bytes(frame.Pixels(), frame.Pixels() + 4), (Bytes{0, 0, 0, 1}));
}

} // namespace
} // namespace optimizertest
