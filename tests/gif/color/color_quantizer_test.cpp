#include <gtest/gtest.h>

#include <random>
#include <set>

#include "color_test_util.h"
#include "gif/color/color_quantizer.h"
#include "gif/color/quantized_palette.h"

namespace {

using namespace gifimage;
using colortest::EntriesOf;
using colortest::OwnedPalette;
using colortest::Picture;
using colortest::Rgb;
using host::gdi::PALETTEENTRY;

std::vector<PALETTEENTRY> Quantize(const std::vector<Rgb>& colors, int limit) {
    Picture picture(colors);
    TColorQuantizer quantizer(limit, 8);
    EXPECT_TRUE(quantizer.AddImage(picture));
    auto palette = quantizer.ExtractPalette();
    EXPECT_EQ(static_cast<int>(palette.size()), quantizer.TerminalCount());
    EXPECT_LE(quantizer.TerminalCount(), quantizer.ColorLimit());
    return palette;
}

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kNearWhite{254, 254, 254};

TEST(ColorQuantizer, AThirdLeafFoldsTheNewestDeepestNode) {
    // White and 254 part only at the last bit: the level-7 node above both is the newest
    // inner node of the deepest level and is folded into (509 div 2).
    EXPECT_EQ(Quantize({kBlack, kWhite, kNearWhite}, 2),
              (std::vector<PALETTEENTRY>{{0, 0, 0, 0}, {254, 254, 254, 0}}));
}

TEST(ColorQuantizer, FewColoursComeOutExactInTreeOrder) {
    // Tree order: by red bit first, then green, then blue, most significant bits first.
    const std::vector<Rgb> colors = {{200, 10, 10}, {10, 200, 10}, {10, 10, 200},
                                     {200, 10, 10}, {10, 10, 200}, {7, 8, 9}};
    EXPECT_EQ(Quantize(colors, 256),
              (std::vector<PALETTEENTRY>{
                  {7, 8, 9, 0}, {10, 10, 200, 0}, {10, 200, 10, 0}, {200, 10, 10, 0}}));
    EXPECT_EQ(Quantize(std::vector<Rgb>(50, Rgb{1, 2, 3}), 16),
              (std::vector<PALETTEENTRY>{{1, 2, 3, 0}}));
}

TEST(ColorQuantizer, LimitOneAveragesEveryPixel) {
    // The root itself becomes the leaf: 509 div 3.
    EXPECT_EQ(Quantize({kBlack, kWhite, kNearWhite}, 1),
              (std::vector<PALETTEENTRY>{{169, 169, 169, 0}}));
    // A level-7 node folds into 21 div 2.
    EXPECT_EQ(Quantize({{10, 10, 10}, {11, 10, 10}}, 1),
              (std::vector<PALETTEENTRY>{{10, 10, 10, 0}}));
}

TEST(ColorQuantizer, ManyColoursEndWithExactlyTheLimit) {
    std::mt19937 random(1);
    std::vector<Rgb> colors(20000);
    for (Rgb& c : colors) {
        const auto v = random();
        c = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v >> 16)};
    }
    // A fold that would remove more leaves than needed merges only the closest children.
    for (const int limit : {256, 7, 2})
        EXPECT_EQ(Quantize(colors, limit).size(), static_cast<std::size_t>(limit)) << limit;
}

TEST(ColorQuantizer, APhotoGetsEveryColourAskedFor) {
    // Folding whole nodes left 1 colour where 2 or 4 were asked for, and 13 to 15 of 16.
    auto photo = Picture::FromCorpusBitmap("hibiscus.regular.bmp");
    for (const int limit : {2, 4, 8, 16, 256}) {
        TColorQuantizer quantizer(limit, 8);
        quantizer.AddImage(photo);
        const auto palette = quantizer.ExtractPalette();
        ASSERT_EQ(static_cast<int>(palette.size()), limit);
        // Distinct colours, none of them the black of an empty leaf.
        EXPECT_EQ(colortest::DistinctColorCount(palette), limit);
    }
}

TEST(ColorQuantizer, ColoursOfAClosedNodeJoinItsNearestChild) {
    // Three colours in three octants of the root, limit 2: the root can only be split in two,
    // so the two nearest (the reds) merge and later colours of a new octant join the nearer
    // of the two leaves rather than start a third.
    Picture picture({{250, 0, 0}, {250, 0, 250}, {0, 250, 0}, {0, 0, 250}, {0, 0, 250}});
    TColorQuantizer quantizer(2, 8);
    quantizer.AddImage(picture);
    // (0, 0, 250) is nearer to the reds' mean (250, 0, 125) than to green.
    EXPECT_EQ(quantizer.ExtractPalette(),
              (std::vector<PALETTEENTRY>{{0, 250, 0, 0}, {125, 0, 187, 0}}));
}

TEST(ColorQuantizer, OutOfRangeSettingsAreBroughtIntoRange) {
    TColorQuantizer noColours(0, 8);
    EXPECT_EQ(noColours.ColorLimit(), 1);
    TColorQuantizer deep(256, 12), shallow(256, 0);
    EXPECT_EQ(deep.LeafLevel(), 8);
    EXPECT_EQ(shallow.LeafLevel(), 1);

    Picture picture({kBlack, kWhite, kNearWhite});
    noColours.AddImage(picture);
    EXPECT_EQ(noColours.ExtractPalette(), (std::vector<PALETTEENTRY>{{169, 169, 169, 0}}));
    // One colour bit: leaves at level 1 sum every colour of their octant.
    shallow.AddImage(picture);
    EXPECT_EQ(shallow.ExtractPalette(),
              (std::vector<PALETTEENTRY>{{0, 0, 0, 0}, {254, 254, 254, 0}}));
}

TEST(ColorQuantizer, SumsOfLargePicturesDoNotOverflow) {
    // 9 million white pixels sum to more than 2^31 in each channel.
    Picture picture(3000, 3000, kWhite);
    TColorQuantizer quantizer(256, 8);
    quantizer.AddImage(picture);
    EXPECT_EQ(quantizer.ExtractPalette(), (std::vector<PALETTEENTRY>{{255, 255, 255, 0}}));
}

TEST(QuantizedPalette, HasTheAskedCountWithBlackBeyondTheQuantizedColours) {
    Picture picture({{10, 20, 30}, {200, 100, 50}});
    const OwnedPalette palette(QuantizedPalette(picture, 16, 8, false));
    const auto entries = EntriesOf(palette.Handle);
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries[0], (PALETTEENTRY{10, 20, 30, 0}));
    EXPECT_EQ(entries[1], (PALETTEENTRY{200, 100, 50, 0}));
    for (std::size_t i = 2; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], (PALETTEENTRY{0, 0, 0, 0})) << i;
}

TEST(QuantizedPalette, CountsOutsideOneTo256AreBroughtIntoRange) {
    Picture picture({{10, 20, 30}, {200, 100, 50}});
    const OwnedPalette none(QuantizedPalette(picture, 0, 8, false));
    EXPECT_EQ(EntriesOf(none.Handle), (std::vector<PALETTEENTRY>{{105, 60, 40, 0}}));
    const OwnedPalette many(QuantizedPalette(picture, 1000, 8, false));
    EXPECT_EQ(EntriesOf(many.Handle).size(), 256u);
}

TEST(QuantizedPalette, SystemColoursFrameThe236QuantizedOnes) {
    Picture picture({{10, 20, 30}, {200, 100, 50}});
    const OwnedPalette palette(QuantizedPalette(picture, 2, 8, true));
    const auto entries = EntriesOf(palette.Handle);
    ASSERT_EQ(entries.size(), 256u);
    const auto& system = host::gdi::SystemPaletteColors();
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(entries[i], system[i]);
        EXPECT_EQ(entries[246 + i], system[10 + i]);
    }
    EXPECT_EQ(entries[10], (PALETTEENTRY{10, 20, 30, 0}));
    EXPECT_EQ(entries[11], (PALETTEENTRY{200, 100, 50, 0}));
    EXPECT_EQ(entries[245], (PALETTEENTRY{0, 0, 0, 0}));
}

} // namespace
