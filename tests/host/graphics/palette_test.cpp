#include <gtest/gtest.h>

#include "host/graphics/palette.h"
#include "host/graphics/stock_objects.h"

namespace {

using namespace host::gdi;

TEST(Palette, EntriesComeBackAsCreatedAndAFreedHandleIsUnknown) {
    LOGPALETTE log;
    log.palNumEntries = 3;
    log.palPalEntry[0] = {1, 2, 3, PC_NOCOLLAPSE};
    log.palPalEntry[1] = {4, 5, 6, 0};
    log.palPalEntry[2] = {7, 8, 9, 0};
    const HPALETTE palette = CreatePalette(log);
    ASSERT_NE(palette, 0u);
    EXPECT_EQ(GetObjectType(palette), OBJ_PAL);
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);

    PALETTEENTRY entries[256];
    EXPECT_EQ(GetPaletteEntries(palette, 1, 256, entries), 2u);
    EXPECT_EQ(entries[0], (PALETTEENTRY{4, 5, 6, 0}));
    EXPECT_EQ(entries[1], (PALETTEENTRY{7, 8, 9, 0}));

    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_EQ(GetObjectType(palette), 0u);
    EXPECT_EQ(GetPaletteEntries(palette, 0, 256, entries), 0u);
    EXPECT_FALSE(DeleteObject(palette));
}

TEST(Palette, AnEmptyLogicalPaletteGivesNoHandle) {
    LOGPALETTE log;
    EXPECT_EQ(CreatePalette(log), 0u);
}

TEST(Palette, StockDefaultPaletteHasTwentyColoursAndSurvivesDelete) {
    const HPALETTE stock = GetStockObject(DEFAULT_PALETTE);
    EXPECT_EQ(GetPaletteEntries(stock, 0, 0, nullptr), 20u);
    DeleteObject(stock);
    EXPECT_EQ(GetObjectType(stock), OBJ_PAL);
    PALETTEENTRY entries[20];
    GetPaletteEntries(stock, 0, 20, entries);
    EXPECT_EQ(entries[0], (PALETTEENTRY{0, 0, 0, 0}));
    EXPECT_EQ(entries[19], (PALETTEENTRY{255, 255, 255, 0}));
}

TEST(Palette, HalftonePaletteHas256Entries) {
    const HPALETTE halftone = CreateHalftonePalette(0);
    EXPECT_EQ(GetPaletteEntries(halftone, 0, 0, nullptr), 256u);
    DeleteObject(halftone);
}

} // namespace
