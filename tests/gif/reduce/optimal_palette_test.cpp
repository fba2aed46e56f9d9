#include "gif/reduce/optimal_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/graphics/palette.h"
#include "tests/support/drawing_test_util.h"

namespace {

using namespace gifimage;

TEST(OptimalPalette, QuantizesTheColoursOfABitmap) {
    auto bitmap = rendertest::Canvas(4, 4, 0xFF0000);
    bitmap->Canvas().Brush().SetColor(static_cast<host::TColor>(host::RGB(0, 0, 255)));
    bitmap->Canvas().FillRect(host::Rect(0, 0, 2, 4));
    const host::gdi::HPALETTE palette = OptimalPaletteForBitmap(*bitmap, 4, 8, false);
    host::gdi::PALETTEENTRY entries[4];
    ASSERT_EQ(host::gdi::GetPaletteEntries(palette, 0, 4, entries), 4u);
    host::gdi::DeleteObject(palette);
    std::vector<std::uint32_t> found;
    for (const auto& e : entries)
        found.push_back(std::uint32_t{e.peRed} << 16 | std::uint32_t{e.peGreen} << 8 | e.peBlue);
    EXPECT_NE(std::find(found.begin(), found.end(), 0xFF0000u), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), 0x0000FFu), found.end());
    EXPECT_EQ(bitmap->PixelFormat(), host::pf24bit);
}

} // namespace
