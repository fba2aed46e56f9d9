// ReduceBitmapColors on its own: what it leaves alone, how transparent pixels stay out of the
// reduction, and its errors. The palette rules of every method are shown through the frame
// import (tests/gif/model/importing).

#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/reduce/pixel_mask.h"
#include "gif/reduce/reduce_bitmap_colors.h"
#include "host/graphics/palette.h"
#include "tests/support/pictures.h"

namespace gifimage {
namespace {

using testsupport::RgbPixels;
using testsupport::TrueColorBitmap;

host::TColor Gradient(int x, int y) {
    return host::RGB(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                     static_cast<std::uint8_t>(128 + x * 2));
}

int TableSize(host::TBitmap& bitmap) {
    return static_cast<int>(host::gdi::GetPaletteEntries(bitmap.GetPalette(), 0, 0, nullptr));
}

TEST(ReduceBitmapColors, LeavesTheSourceAsItWas) {
    // A 32-bit picture whose fourth bytes hold an alpha channel: the reduction reads 24-bit rows
    // of its own copy, so format and alpha stay.
    auto source = TrueColorBitmap(16, 8, Gradient);
    source->SetPixelFormat(host::pf32bit);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            source->ScanLine(y)[4 * x + 3] = static_cast<std::uint8_t>(x * 16 + y);
    const auto before = std::vector<std::uint8_t>(source->ScanLine(0), source->ScanLine(0) + 64);
    for (const TReductionMethod method : {reduceNone, reduceOptimal, reduceBrowserSafe}) {
        const auto reduced = ReduceBitmapColors(*source, method, ditherFloydSteinberg, 8, 0);
        EXPECT_EQ(source->PixelFormat(), host::pf32bit);
        EXPECT_EQ(std::vector<std::uint8_t>(source->ScanLine(0), source->ScanLine(0) + 64), before);
    }
}

TEST(ReduceBitmapColors, ReduceNoneIsATrueColourCopy) {
    auto source = TrueColorBitmap(7, 5, Gradient);
    const auto reduced = ReduceBitmapColors(*source, reduceNone, ditherNone, 8, 0);
    EXPECT_EQ(reduced->PixelFormat(), host::pf24bit);
    EXPECT_EQ(RgbPixels(*reduced), RgbPixels(*source));
}

TEST(ReduceBitmapColors, TheTableIsThePaletteAndBitsAreBroughtIntoRange) {
    auto source = TrueColorBitmap(32, 32, Gradient);
    struct Case {
        int Bits;
        int Entries;
    };
    for (const TReductionMethod method : {reduceOptimal, reduceRefined})
        for (const Case c : {Case{4, 16}, Case{1, 2}, Case{0, 2}, Case{-3, 2}, Case{12, 256}}) {
            const auto reduced = ReduceBitmapColors(*source, method, ditherNone, c.Bits, 0);
            EXPECT_EQ(reduced->PixelFormat(), host::pf8bit);
            EXPECT_EQ(TableSize(*reduced), c.Entries) << "bits " << c.Bits;
        }
}

TEST(ReduceBitmapColors, EachRefinedColourIsTheMeanOfThePixelsThatGotIt) {
    // Dithered or not: for the indices as they came out, no other colours come closer.
    auto source = TrueColorBitmap(32, 32, Gradient);
    const std::vector<std::uint8_t> rgb = RgbPixels(*source);
    for (const TDitherMethod dither : {ditherNone, ditherFloydSteinberg}) {
        const auto reduced = ReduceBitmapColors(*source, reduceRefined, dither, 3, 0);
        std::int64_t sums[8][4] = {};
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                std::int64_t* sum = sums[reduced->ScanLine(y)[x]];
                for (int c = 0; c < 3; ++c)
                    sum[c] += rgb[static_cast<std::size_t>(3 * (32 * y + x) + c)];
                ++sum[3];
            }
        host::gdi::PALETTEENTRY entries[8];
        ASSERT_EQ(host::gdi::GetPaletteEntries(reduced->GetPalette(), 0, 8, entries), 8u);
        for (int i = 0; i < 8; ++i) {
            const std::int64_t n = sums[i][3];
            ASSERT_GT(n, 0) << i;
            const auto mean = [n](std::int64_t sum) { return (sum + n / 2) / n; };
            EXPECT_EQ(entries[i].peRed, mean(sums[i][0])) << i;
            EXPECT_EQ(entries[i].peGreen, mean(sums[i][1])) << i;
            EXPECT_EQ(entries[i].peBlue, mean(sums[i][2])) << i;
        }
    }
}

// Half of the picture is transparent. What lies under the mask must not matter: not for the
// palette, not for the error the engines spread.
TEST(ReduceBitmapColors, TransparentPixelsTakeNoPartInPaletteOrDiffusion) {
    const auto picture = [](host::TColor hidden) {
        return TrueColorBitmap(
            24, 12, [hidden](int x, int y) { return x >= 12 ? hidden : Gradient(x * 2, y * 2); });
    };
    // The mask: the right half.
    const auto maskBitmap =
        TrueColorBitmap(24, 12, [](int x, int) { return x >= 12 ? host::clWhite : host::clBlack; });
    const TPixelMask mask(maskBitmap->Handle(), 24, 12);
    ASSERT_EQ(mask.Count(), 12 * 12);

    for (const TDitherMethod dither :
         {ditherNone, ditherFloydSteinberg, ditherStucki, ditherStevensonArce}) {
        auto green = picture(host::RGB(0, 255, 0));
        auto magenta = picture(host::RGB(255, 0, 255));
        for (const TReductionMethod method : {reduceOptimal, reduceRefined}) {
            const auto a = ReduceBitmapColors(*green, method, dither, 3, 0, &mask);
            const auto b = ReduceBitmapColors(*magenta, method, dither, 3, 0, &mask);
            EXPECT_EQ(RgbPixels(*a), RgbPixels(*b)) << "dither " << int(dither);
            // One of the eight entries is left for the transparent colour.
            EXPECT_EQ(TableSize(*a), 7);
            for (int y = 0; y < 12; ++y)
                EXPECT_EQ(a->ScanLine(y)[20], 0) << "transparent pixels get index 0";
        }
    }
}

TEST(ReduceBitmapColors, ValuesOutsideTheEnumerationsAndMissingPalettesRaise) {
    auto source = TrueColorBitmap(4, 4, Gradient);
    const auto message = [&](TReductionMethod method, TDitherMethod dither,
                             host::gdi::HPALETTE palette) {
        try {
            ReduceBitmapColors(*source, method, dither, 8, palette);
        } catch (const GIFException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(TReductionMethod(reduceRefined + 1), ditherNone, 0),
              messages::sInvalidReduction);
    EXPECT_EQ(message(reduceBrowserSafe, TDitherMethod(7), 0), messages::sInvalidDither);
    EXPECT_EQ(message(reduceCustomPalette, ditherNone, 0), messages::sNoReductionPalette);
    const int live = host::gdi::LiveObjectCount();
    message(reduceOptimal, TDitherMethod(9), 0);
    EXPECT_EQ(host::gdi::LiveObjectCount(), live) << "the palette made for the call is freed";
}

} // namespace
} // namespace gifimage
