#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "color_test_util.h"
#include "gif/color/browser_safe.h"
#include "gif/color/diffusion_kernels.h"
#include "gif/color/dither_engine.h"
#include "gif/color/fast_color_lookup.h"
#include "gif/color/floyd_steinberg_ditherer.h"
#include "gif/color/luminance_lookups.h"

namespace {

using namespace gifimage;
using colortest::OwnedPalette;
using colortest::Picture;
using colortest::Rgb;

using EngineFactory = std::function<std::unique_ptr<TDitherEngine>(int, TColorLookup&)>;
template <class Engine> EngineFactory Make() {
    return [](int width, TColorLookup& lookup) { return std::make_unique<Engine>(width, lookup); };
}

struct EngineCase {
    std::string Name;
    EngineFactory Create;
    // The 8 x 4 grey 128 through the monochrome lookup: W is index 1 (white), B index 0.
    std::vector<std::string> GreyPattern;
};

void PrintTo(const EngineCase& engine, std::ostream* out) {
    *out << engine.Name;
}

const std::vector<std::string> kCheckerboard = {"WBWBWBWB", "BWBWBWBW", "WBWBWBWB", "BWBWBWBW"};

const EngineCase kEngines[] = {
    {"Nearest", Make<TDitherEngine>(), {"WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW"}},
    {"FloydSteinberg", Make<TFloydSteinbergDitherer>(), kCheckerboard},
    {"Stucki", Make<TStuckiDitherer>(), kCheckerboard},
    {"Sierra", Make<TSierraDitherer>(), kCheckerboard},
    {"JarvisJudiceNinke", Make<TJaJuNiDitherer>(), kCheckerboard},
    {"StevensonArce",
     Make<TSteveArcheDitherer>(),
     {"WWBBWWBB", "BBWWBBWW", "BBWWBBWW", "WWBBWWBB"}},
    {"Burkes", Make<TBurkesDitherer>(), kCheckerboard},
};

// Dithers the whole picture, walking each row as callers do.
std::vector<std::vector<int>> Dither(TDitherEngine& engine, Picture& picture) {
    std::vector<std::vector<int>> indices;
    for (int y = 0; y < picture.Height(); ++y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.Width()));
        engine.MapRow(picture.ScanRow(y), row.data());
        indices.emplace_back(row.begin(), row.end());
    }
    return indices;
}

std::vector<std::string> AsPattern(const std::vector<std::vector<int>>& indices) {
    std::vector<std::string> rows;
    for (const auto& row : indices) {
        std::string text;
        for (int index : row)
            text += index == 1 ? 'W' : 'B';
        rows.push_back(text);
    }
    return rows;
}

double WhiteShare(const std::vector<std::vector<int>>& indices) {
    int white = 0, total = 0;
    for (const auto& row : indices)
        for (int index : row) {
            white += index;
            ++total;
        }
    return 100.0 * white / total;
}

// A black-and-white lookup that records the corrected grey it was asked for.
class RecordingLookup : public TColorLookup {
public:
    RecordingLookup() : TColorLookup(0) { ColorCount_ = 2; }
    std::uint8_t MatchColor(std::uint8_t red, std::uint8_t, std::uint8_t, std::uint8_t& outRed,
                            std::uint8_t& outGreen, std::uint8_t& outBlue) override {
        Seen.push_back(red);
        outRed = outGreen = outBlue = red >= 128 ? 255 : 0;
        return red >= 128 ? 1 : 0;
    }
    std::vector<int> Seen;
};

std::vector<int> CorrectedGreys(TDitherEngine& engine, RecordingLookup& lookup,
                                const std::vector<std::vector<std::uint8_t>>& rows) {
    for (const auto& greys : rows) {
        Picture row(static_cast<int>(greys.size()), 1);
        for (int x = 0; x < row.Width(); ++x) {
            const std::uint8_t v = greys[static_cast<std::size_t>(x)];
            row.Set(x, 0, {v, v, v});
        }
        std::vector<std::uint8_t> indices(greys.size());
        engine.MapRow(row.ScanRow(0), indices.data());
    }
    return lookup.Seen;
}

class DitherEngines : public ::testing::TestWithParam<EngineCase> {
protected:
    TMonochromeLookup mono_{0};
};

TEST_P(DitherEngines, Grey128Pattern) {
    Picture grey(8, 4, {128, 128, 128});
    const auto engine = GetParam().Create(8, mono_);
    EXPECT_EQ(AsPattern(Dither(*engine, grey)), GetParam().GreyPattern);
}

// The share of white a flat grey should end with: the grey's own share when the engine
// diffuses, all or nothing for the nearest colour.
double ExpectedShare(const EngineCase& engine, int level) {
    if (engine.Name == "Nearest")
        return level >= 128 ? 100.0 : 0.0;
    return 100.0 * level / 256;
}

TEST_P(DitherEngines, FlatGreysKeepTheirShareOfWhite) {
    for (const int level : {64, 128, 192}) {
        const auto v = static_cast<std::uint8_t>(level);
        Picture grey(64, 64, {v, v, v});
        const auto engine = GetParam().Create(64, mono_);
        EXPECT_NEAR(WhiteShare(Dither(*engine, grey)), ExpectedShare(GetParam(), level), 3.0)
            << level;
    }
}

TEST_P(DitherEngines, OnePixelWideImages) {
    // Every sideways error goes to the margins; what goes down still keeps the share.
    Picture column(1, 64, {128, 128, 128});
    const auto engine = GetParam().Create(1, mono_);
    const auto indices = Dither(*engine, column);
    ASSERT_EQ(indices.size(), 64u);
    EXPECT_NEAR(WhiteShare(indices), ExpectedShare(GetParam(), 128), 3.0);
}

TEST_P(DitherEngines, RowsAlternateAndTheSecondStartsAtTheRightEdge) {
    const auto engine = GetParam().Create(5, mono_);
    std::uint8_t r, g, b;
    std::vector<int> columns;
    for (int row = 0; row < 2; ++row) {
        while (engine->Column() >= 0 && engine->Column() < 5) {
            columns.push_back(engine->Column());
            engine->MapPixel(100, 100, 100, r, g, b);
        }
        engine->EndRow();
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3, 4, 4, 3, 2, 1, 0}));
    EXPECT_EQ(engine->Direction(), 1);
    EXPECT_EQ(engine->Column(), 0);
}

TEST_P(DitherEngines, PixelsMappedBeyondTheRowTouchNoErrors) {
    // A caller that walks past the edge gets plain nearest colours and no stray writes.
    const auto engine = GetParam().Create(2, mono_);
    std::uint8_t r, g, b;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(engine->MapPixel(200, 200, 200, r, g, b), 1);
    engine->EndRow();
    engine->EndRow();
    EXPECT_EQ(engine->Column(), 0);
}

TEST_P(DitherEngines, ExactPaletteColoursStayExact) {
    // Browser-safe colours have no error, so nothing is diffused into their neighbours.
    Picture picture(7, 5, {51, 102, 204});
    for (int x = 0; x < 7; x += 2)
        picture.Set(x, 2, {255, 0, 153});
    TNetscapeColorLookup safe(0);
    const auto engine = GetParam().Create(7, safe);
    const auto indices = Dither(*engine, picture);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(indices[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                      y == 2 && x % 2 == 0 ? 5 * 36 + 3 : 1 * 36 + 2 * 6 + 4)
                << x << "," << y;
}

TEST_P(DitherEngines, SkippingAPixelActsLikeAnExactOne) {
    // Row 0 leaves out its first two pixels (as transparent ones are); the errors of the
    // others must still reach row 1 under their own columns, exactly as when those two pixels
    // had been mapped without error (black 0).
    const auto run = [](bool skip) {
        RecordingLookup lookup;
        const auto engine = GetParam().Create(6, lookup);
        std::uint8_t r, g, b;
        for (int x = 0; x < 6; ++x)
            if (skip && x < 2)
                engine->SkipPixel();
            else
                engine->MapPixel(x < 2 ? 0 : 100, 0, 0, r, g, b);
        engine->EndRow();
        std::vector<std::uint8_t> indices(6), row(18, 90);
        engine->MapRow(row.data(), indices.data());
        engine->MapRow(row.data(), indices.data());
        return std::vector<int>(lookup.Seen.end() - 16, lookup.Seen.end());
    };
    EXPECT_EQ(run(true), run(false));
}

INSTANTIATE_TEST_SUITE_P(AllEngines, DitherEngines, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return info.param.Name; });

TEST(FloydSteinberg, AnExactPixelHandsOnNoStaleError) {
    // Row 0 leaves errors below; row 1 is white, clamped to an exact 255 (error 0), so row 2
    // may only get what row 1 passed on: nothing. An error of 0 must still move the running
    // sums on, or row 1 would leave row 0's errors in the row for row 2; and the margin entry
    // that took row 0's error beyond the left edge is never read, neither by row 1 nor by
    // row 2.
    RecordingLookup lookup;
    TFloydSteinbergDitherer engine(4, lookup);
    const auto seen =
        CorrectedGreys(engine, lookup, {{40, 40, 40, 40}, {255, 255, 255, 255}, {0, 0, 0, 0}});
    // Row 0: 40, 40 + (280 + 8) / 16, ...
    EXPECT_EQ(seen, (std::vector<int>{40, 58, 65, 68, 255, 255, 255, 255, 0, 0, 0, 0}));
}

TEST(FloydSteinberg, ErrorsReachTheColumnsBelowInBothDirections) {
    // Column 2 is the only pixel with an error (100: black); white clamps every other pixel of
    // its row to an exact 255. The next row, of black, walks the other way and must find 3/16
    // of it behind column 2 (as its row walked), 5/16 under it and 1/16 ahead, plus what its
    // own pixels carry: in its walking order 0, (100 + 8) / 16 = 6, (500 + 7 * 6 + 8) / 16 =
    // 34, (300 + 7 * 34 + 8) / 16 = 34, (7 * 34 + 8) / 16 = 15. Errors read one column off
    // would shift that sequence.
    const std::vector<std::uint8_t> white(5, 255), black(5, 0), source = {255, 255, 100, 255, 255};
    const std::vector<int> below = {0, 6, 34, 34, 15};
    for (const bool sourceRunsRight : {true, false}) {
        RecordingLookup lookup;
        TFloydSteinbergDitherer engine(5, lookup);
        const auto rows =
            sourceRunsRight ? std::vector{source, black} : std::vector{white, source, black};
        const auto seen = CorrectedGreys(engine, lookup, rows);
        EXPECT_EQ(std::vector<int>(seen.end() - 5, seen.end()), below) << sourceRunsRight;
    }
}

TEST(FloydSteinberg, FlatGreysHaveNoColumnStreaks) {
    // Every column of a flat grey gets about the same share of white. The diffusion's own
    // texture keeps each column within 0.13 of the mean; errors that land one column off in
    // alternate rows pile up into stripes, 0.25 off the mean at greys 64 and 200.
    for (const int level : {64, 128, 200}) {
        const auto v = static_cast<std::uint8_t>(level);
        constexpr int kSize = 256;
        Picture grey(kSize, kSize, {v, v, v});
        TMonochromeLookup mono(0);
        TFloydSteinbergDitherer engine(kSize, mono);
        const auto indices = Dither(engine, grey);
        std::vector<double> shares(kSize);
        double mean = 0;
        for (int x = 0; x < kSize; ++x) {
            for (const auto& row : indices)
                shares[static_cast<std::size_t>(x)] += row[static_cast<std::size_t>(x)];
            shares[static_cast<std::size_t>(x)] /= kSize;
            mean += shares[static_cast<std::size_t>(x)] / kSize;
        }
        double worst = 0;
        for (double share : shares)
            worst = std::max(worst, std::abs(share - mean));
        EXPECT_LT(worst, 0.15) << level;
    }
}

TEST(KernelDitherers, ErrorsReachTwoRowsDownAndDivideTowardZero) {
    // 127 is black with error 127: 8/42 of it reaches row 1 and 4/42 row 2, on top of row 1's
    // own error: 0 + (1016 + 21) / 42 = 24, then (508 + 8 * 24 + 21) / 42 = 17.
    RecordingLookup down;
    TStuckiDitherer stucki(1, down);
    EXPECT_EQ(CorrectedGreys(stucki, down, {{127}, {0}, {0}}), (std::vector<int>{127, 24, 17}));
    // 200 is white with error -55: (-440 + 21) / 42 = -9.98 truncates to -9.
    RecordingLookup negative;
    TStuckiDitherer again(1, negative);
    EXPECT_EQ(CorrectedGreys(again, negative, {{200}, {100}}), (std::vector<int>{200, 91}));
}

} // namespace
