#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "color_test_util.h"
#include "gif/color/browser_safe.h"
#include "gif/color/fast_color_lookup.h"
#include "gif/color/fixed_palettes.h"
#include "gif/color/luminance_lookups.h"
#include "gif/color/nearest_color_lookup.h"

namespace {

using namespace gifimage;
using colortest::EntriesOf;
using colortest::OwnedPalette;
using colortest::Rgb;
using host::gdi::PALETTEENTRY;

struct Match {
    int Index;
    Rgb Color;
};

Match MatchOf(TColorLookup& lookup, Rgb in) {
    Rgb out;
    const int index = lookup.MatchColor(in.Red, in.Green, in.Blue, out.Red, out.Green, out.Blue);
    return {index, out};
}

host::gdi::HPALETTE PaletteOf(const std::vector<Rgb>& colors) {
    host::gdi::LOGPALETTE log;
    for (const Rgb& c : colors)
        log.palPalEntry[log.palNumEntries++] = {c.Red, c.Green, c.Blue, 0};
    return host::gdi::CreatePalette(log);
}

TEST(BrowserSafeLookup, EveryValueGoesToItsNearestLevel) {
    TNetscapeColorLookup lookup(0);
    EXPECT_EQ(lookup.ColorCount(), 216);
    // Half-way values go down: 25 is 25 from 0 and 26 from 51.
    const std::pair<int, int> levels[] = {{0, 0},   {25, 0},  {26, 1},  {76, 1},
                                          {77, 2},  {127, 2}, {128, 3}, {178, 3},
                                          {179, 4}, {229, 4}, {230, 5}, {255, 5}};
    for (auto [value, level] : levels) {
        const auto v = static_cast<std::uint8_t>(value);
        const Match m = MatchOf(lookup, {v, v, v});
        EXPECT_EQ(m.Index, level * 43) << value; // 36 + 6 + 1 per level
        const auto out = static_cast<std::uint8_t>(level * 51);
        EXPECT_EQ(m.Color, (Rgb{out, out, out})) << value;
    }
    // No channel is ever more than 25 away, and no other level is nearer.
    for (int value = 0; value < 256; ++value) {
        const auto v = static_cast<std::uint8_t>(value);
        const int out = MatchOf(lookup, {v, 0, 0}).Color.Red;
        EXPECT_LE(std::abs(out - value), 25) << value;
        for (int level = 0; level < 6; ++level)
            EXPECT_LE(std::abs(out - value), std::abs(level * 51 - value)) << value;
    }
    // Each channel on its own: (20, 30, 240) is levels 0, 1 and 5.
    EXPECT_EQ(MatchOf(lookup, {20, 30, 240}).Index, 0 * 36 + 1 * 6 + 5);
}

TEST(BrowserSafeLookup, IndexFollowsThePaletteOrder) {
    TNetscapeColorLookup lookup(0);
    const Match red = MatchOf(lookup, {255, 0, 0});
    EXPECT_EQ(red.Index, 180);
    EXPECT_EQ(red.Color, (Rgb{255, 0, 0}));
    EXPECT_EQ(MatchOf(lookup, {0, 255, 0}).Index, 30);
    EXPECT_EQ(MatchOf(lookup, {0, 0, 255}).Index, 5);

    // Every entry of the palette answers with its own index and colour.
    const OwnedPalette palette(CreateBrowserSafePalette());
    const auto entries = EntriesOf(palette.Handle);
    ASSERT_EQ(entries.size(), 216u);
    for (int i = 0; i < 216; ++i) {
        const PALETTEENTRY& e = entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.peFlags, 0);
        const Match m = MatchOf(lookup, {e.peRed, e.peGreen, e.peBlue});
        EXPECT_EQ(m.Index, i);
        EXPECT_EQ(m.Color, (Rgb{e.peRed, e.peGreen, e.peBlue}));
    }
    EXPECT_EQ(entries[180], (PALETTEENTRY{255, 0, 0, 0}));
}

TEST(LuminanceLookups, GreyWeighs77To150To29) {
    TGrayScaleLookup grey(0);
    EXPECT_EQ(grey.ColorCount(), 256);
    const std::pair<Rgb, int> cases[] = {
        {{255, 255, 255}, 255}, {{0, 0, 255}, 28}, {{0, 255, 0}, 149},
        {{255, 0, 0}, 76},      {{0, 0, 0}, 0},    {{10, 20, 30}, 18}, // 3000+770+870 >> 8
    };
    for (auto [in, y] : cases) {
        const auto level = static_cast<std::uint8_t>(y);
        const Match m = MatchOf(grey, in);
        EXPECT_EQ(m.Index, y);
        EXPECT_EQ(m.Color, (Rgb{level, level, level}));
    }
}

TEST(LuminanceLookups, MonochromeIsWhiteAboveGrey127) {
    TMonochromeLookup mono(0);
    EXPECT_EQ(mono.ColorCount(), 2);
    const Match dark = MatchOf(mono, {127, 127, 127}); // sum 32512
    EXPECT_EQ(dark.Index, 0);
    EXPECT_EQ(dark.Color, (Rgb{0, 0, 0}));
    const Match light = MatchOf(mono, {128, 128, 128});
    EXPECT_EQ(light.Index, 1);
    EXPECT_EQ(light.Color, (Rgb{255, 255, 255}));
    EXPECT_EQ(MatchOf(mono, {0, 217, 0}).Index, 1); // 32550
    EXPECT_EQ(MatchOf(mono, {0, 0, 255}).Index, 0);
}

TEST(FastColorLookup, ALowerIndexOwnsASharedKey) {
    std::vector<Rgb> colors(6, Rgb{200, 0, 0});
    colors[3] = {15, 15, 15};
    colors[5] = {8, 8, 8};
    const OwnedPalette palette(PaletteOf(colors));
    TFastColorLookup lookup(palette.Handle);
    EXPECT_EQ(lookup.ColorCount(), 6);
    EXPECT_EQ(MatchOf(lookup, {8, 8, 8}).Index, 3);
    const Match m = MatchOf(lookup, {15, 15, 15});
    EXPECT_EQ(m.Index, 3);
    EXPECT_EQ(m.Color, (Rgb{15, 15, 15}));
}

TEST(FastColorLookup, NearestBySumOfDifferencesAndLowerIndexOnTies) {
    const OwnedPalette palette(PaletteOf({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 200}}));
    TFastColorLookup lookup(palette.Handle);
    // (50, 50, 0) is 100 from entries 0, 1 and 2.
    EXPECT_EQ(MatchOf(lookup, {50, 50, 0}).Index, 0);
    // (100, 100, 100) is 200 from 1 and 2, 300 from 0, 300 from 3.
    const Match m = MatchOf(lookup, {100, 100, 100});
    EXPECT_EQ(m.Index, 1);
    EXPECT_EQ(m.Color, (Rgb{100, 0, 0}));
    EXPECT_EQ(MatchOf(lookup, {0, 0, 160}).Index, 3);
}

TEST(FastColorLookup, TheFirstColourOfAKeyDecidesForTheKey) {
    const OwnedPalette palette(PaletteOf({{0, 0, 0}, {16, 16, 16}}));
    TFastColorLookup lookup(palette.Handle);
    // 7 and 8 are in different keys; 8..15 share one.
    EXPECT_EQ(MatchOf(lookup, {9, 9, 9}).Index, 1);
    EXPECT_EQ(MatchOf(lookup, {7, 7, 7}).Index, 0);
    // Nearer to black, but 9 already settled the key.
    EXPECT_EQ(MatchOf(lookup, {8, 8, 8}).Index, 1);
}

TEST(FastColorLookup, TheSearchFindsWhatASearchOfEveryEntryFinds) {
    // A palette of few channel values, so that many distances tie.
    std::mt19937 random(3);
    const auto level = [&random] { return static_cast<std::uint8_t>(random() % 6 * 40); };
    std::vector<Rgb> colors(120);
    for (Rgb& c : colors)
        c = {level(), level(), level()};
    const OwnedPalette palette(PaletteOf(colors));
    for (int n = 0; n < 400; ++n) {
        const Rgb in = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                        static_cast<std::uint8_t>(random())};
        int best = 0x30000, bestIndex = 0;
        bool ownedKey = false; // then the key's palette colour answers
        for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
            const Rgb& c = colors[static_cast<std::size_t>(i)];
            ownedKey |= ColorKey(c.Red, c.Green, c.Blue) == ColorKey(in.Red, in.Green, in.Blue);
            const int distance = std::abs(c.Red - in.Red) + std::abs(c.Green - in.Green) +
                                 std::abs(c.Blue - in.Blue);
            if (distance < best) {
                best = distance;
                bestIndex = i;
            }
        }
        // A new lookup each time: its cache would answer a key's later colours alike.
        TFastColorLookup lookup(palette.Handle);
        if (!ownedKey) {
            EXPECT_EQ(MatchOf(lookup, in).Index, bestIndex) << n;
        }
    }
}

TEST(FastColorLookup, AnUnknownPaletteGivesNoColours) {
    TFastColorLookup lookup(0x7FFFFFFF);
    EXPECT_EQ(lookup.ColorCount(), 0);
    EXPECT_EQ(MatchOf(lookup, {1, 2, 3}).Index, 0);
}

TEST(NearestColorLookup, NearestBySquaredDistance) {
    // (2, 2, 70) is nearer to black by the sum of differences (74 against 106), but nearer to
    // the grey by squared distance (4908 against 3788).
    const OwnedPalette palette(PaletteOf({{0, 0, 0}, {40, 40, 40}}));
    TNearestColorLookup nearest(palette.Handle);
    TFastColorLookup fast(palette.Handle);
    EXPECT_EQ(nearest.ColorCount(), 2);
    const Match m = MatchOf(nearest, {2, 2, 70});
    EXPECT_EQ(m.Index, 1);
    EXPECT_EQ(m.Color, (Rgb{40, 40, 40}));
    EXPECT_EQ(MatchOf(fast, {2, 2, 70}).Index, 0);
}

TEST(NearestColorLookup, PaletteColoursOwnTheirKeysAndOtherKeysTakeTheirCentresNearest) {
    std::mt19937 random(7);
    const auto byte = [&random] { return static_cast<std::uint8_t>(random()); };
    std::vector<Rgb> colors(200);
    for (Rgb& c : colors)
        c = {byte(), byte(), byte()};
    colors[150] = colors[20]; // a repeated colour answers with the lower index
    const OwnedPalette palette(PaletteOf(colors));
    TNearestColorLookup lookup(palette.Handle);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Match m = MatchOf(lookup, colors[i]);
        EXPECT_EQ(m.Color, colors[i]) << i;
        EXPECT_LE(m.Index, static_cast<int>(i)) << i;
    }
    EXPECT_EQ(MatchOf(lookup, colors[150]).Index, 20);
    // Any other colour: the palette colour nearest to the centre of its 4 x 4 x 4 cube, as
    // a search of all of them finds it.
    const auto squared = [](const Rgb& a, int r, int g, int b) {
        return (a.Red - r) * (a.Red - r) + (a.Green - g) * (a.Green - g) +
               (a.Blue - b) * (a.Blue - b);
    };
    for (int n = 0; n < 3000; ++n) {
        const Rgb in = {byte(), byte(), byte()};
        const int r = (in.Red & ~3) | 2, g = (in.Green & ~3) | 2, b = (in.Blue & ~3) | 2;
        const Match m = MatchOf(lookup, in);
        bool ownedKey = false;
        int best = 1 << 30;
        for (const Rgb& c : colors) {
            ownedKey |= (c.Red >> 2) == (in.Red >> 2) && (c.Green >> 2) == (in.Green >> 2) &&
                        (c.Blue >> 2) == (in.Blue >> 2);
            best = std::min(best, squared(c, r, g, b));
        }
        if (!ownedKey) {
            EXPECT_EQ(squared(m.Color, r, g, b), best) << n;
        }
    }
}

TEST(NearestColorLookup, AnUnknownPaletteGivesNoColours) {
    TNearestColorLookup lookup(0x7FFFFFFF);
    EXPECT_EQ(lookup.ColorCount(), 0);
    EXPECT_EQ(MatchOf(lookup, {1, 2, 3}).Index, 0);
}

TEST(FixedPalettes, EntriesAndFlags) {
    const OwnedPalette gray(Gray256Palette());
    const auto grays = EntriesOf(gray.Handle);
    ASSERT_EQ(grays.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        EXPECT_EQ(grays[static_cast<std::size_t>(i)], (PALETTEENTRY{v, v, v, 4}));
    }

    const OwnedPalette blackWhite(BlackWhitePalette());
    EXPECT_EQ(EntriesOf(blackWhite.Handle),
              (std::vector<PALETTEENTRY>{{0, 0, 0, 4}, {255, 255, 255, 4}}));

    const OwnedPalette gray4(SystemGray4Palette());
    EXPECT_EQ(EntriesOf(gray4.Handle),
              (std::vector<PALETTEENTRY>{
                  {0, 0, 0, 4}, {128, 128, 128, 4}, {192, 192, 192, 4}, {255, 255, 255, 4}}));

    const OwnedPalette halftone(SystemHalftonePalette());
    EXPECT_EQ(EntriesOf(halftone.Handle).size(), 256u);
}

} // namespace
