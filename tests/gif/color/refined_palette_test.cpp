#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "color_test_util.h"
#include "gif/color/quantized_palette.h"
#include "gif/color/refined_palette.h"

namespace {

using namespace gifimage;
using colortest::EntriesOf;
using colortest::OwnedPalette;
using colortest::Picture;
using host::gdi::PALETTEENTRY;

// The mean squared error of the picture mapped to its nearest palette colours.
double NearestColourError(Picture& picture, const std::vector<PALETTEENTRY>& palette) {
    double squares = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* p = picture.ScanRow(y);
        for (int x = 0; x < picture.Width(); ++x, p += 3) {
            double best = std::numeric_limits<double>::max();
            for (const PALETTEENTRY& e : palette) {
                const double r = e.peRed - p[2], g = e.peGreen - p[1], b = e.peBlue - p[0];
                best = std::min(best, r * r + g * g + b * b);
            }
            squares += best;
        }
    }
    return squares / (static_cast<double>(picture.Width()) * picture.Height());
}

TEST(RefinedPalette, FitsAPhotoBetterThanTheOctree) {
    // The refinement only moves colours towards the means of their pixels, so the error can
    // only fall; on a photo it falls by far (the octree's boxes average hues away).
    auto photo = Picture::FromCorpusBitmap("bricks-color.bmp");
    for (const int colors : {2, 16, 256}) {
        const OwnedPalette octree(QuantizedPalette(photo, colors, 8, false));
        const OwnedPalette refined(RefinedPalette(photo, colors));
        const auto entries = EntriesOf(refined.Handle);
        ASSERT_EQ(static_cast<int>(entries.size()), colors);
        EXPECT_EQ(colortest::DistinctColorCount(entries), colors);
        const double before = NearestColourError(photo, EntriesOf(octree.Handle));
        const double after = NearestColourError(photo, entries);
        EXPECT_LT(after, before * (colors == 2 ? 1.0 : 0.8)) << colors;
    }
}

TEST(RefinedPalette, FewColoursStayExactAndTheRestIsBlack) {
    Picture picture({{10, 20, 30}, {200, 100, 50}, {10, 20, 30}});
    const OwnedPalette palette(RefinedPalette(picture, 4));
    EXPECT_EQ(EntriesOf(palette.Handle),
              (std::vector<PALETTEENTRY>{
                  {10, 20, 30, 0}, {200, 100, 50, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    // An empty picture gives a palette of black.
    Picture empty(0, 0);
    const OwnedPalette none(RefinedPalette(empty, 0));
    EXPECT_EQ(EntriesOf(none.Handle), (std::vector<PALETTEENTRY>{{0, 0, 0, 0}}));
}

} // namespace
