// Row access to bitmaps: the writer's rows handed to the bitmap and the reader's in-place
// conversion.

#include <gtest/gtest.h>

#include <cstring>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/raster/dib_reader.h"
#include "gif/raster/dib_writer.h"
#include "host/graphics/bmp_format.h"
#include "host/graphics/palette.h"
#include "tests/support/drawing_test_util.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace gifimage;

host::gdi::HPALETTE Palette(int count) {
    host::gdi::LOGPALETTE log;
    log.palNumEntries = static_cast<std::uint16_t>(count);
    for (int i = 0; i < count; ++i)
        log.palPalEntry[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                              static_cast<std::uint8_t>(3 * i), 0};
    return host::gdi::CreatePalette(log);
}

// The colour table of an indexed bitmap, blue in the lowest byte.
std::vector<std::uint32_t> ColorTable(host::TBitmap& bitmap) {
    host::gdi::PALETTEENTRY entries[256];
    const unsigned count = host::gdi::GetPaletteEntries(bitmap.GetPalette(), 0, 256, entries);
    std::vector<std::uint32_t> table;
    for (unsigned i = 0; i < count; ++i)
        table.push_back(std::uint32_t{entries[i].peBlue} | std::uint32_t{entries[i].peGreen} << 8 |
                        std::uint32_t{entries[i].peRed} << 16);
    return table;
}

TEST(DibWriter, EightBitPictureHasItsRowsAndTheColourTableOfThePalette) {
    const host::gdi::HPALETTE palette = Palette(16);
    host::TBitmap bitmap;
    {
        TDIBWriter writer(bitmap, host::pf8bit, 3, 2, palette);
        for (int y = 0; y < 2; ++y)
            std::memset(writer.ScanRow(y), 0x40 + y, 3);
        writer.Commit();
    }
    host::gdi::DeleteObject(palette);
    ASSERT_EQ(bitmap.PixelFormat(), host::pf8bit);
    EXPECT_EQ(bitmap.HandleType(), host::bmDIB);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.ScanLine(0)[2], 0x40);
    EXPECT_EQ(bitmap.ScanLine(1)[0], 0x41);
    // 16 converted entries, then 240 black ones.
    const std::vector<std::uint32_t> table = ColorTable(bitmap);
    ASSERT_EQ(table.size(), 256u);
    EXPECT_EQ(table[5], 15u | 10u << 8 | 5u << 16);
    for (std::size_t i = 16; i < 256; ++i)
        ASSERT_EQ(table[i], 0u) << i;
}

TEST(DibWriter, TwentyFourBitPictureHasNoColourTable) {
    host::TBitmap bitmap;
    TDIBWriter writer(bitmap, host::pf24bit, 3, 1, 0);
    const std::uint8_t bgr[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::memcpy(writer.ScanRow(0), bgr, sizeof bgr);
    writer.Commit();
    ASSERT_EQ(bitmap.PixelFormat(), host::pf24bit);
    EXPECT_EQ(bitmap.GetPalette(), 0u);
    EXPECT_EQ(std::memcmp(bitmap.ScanLine(0), bgr, sizeof bgr), 0);
}

TEST(DibWriter, EightBitPictureWithoutPaletteHasABlackTableAndZeroPadding) {
    host::TBitmap bitmap;
    TDIBWriter writer(bitmap, host::pf8bit, 1, 1, 0);
    writer.ScanRow(0)[0] = 7;
    writer.Commit();
    EXPECT_EQ(ColorTable(bitmap), std::vector<std::uint32_t>(256, 0));
    EXPECT_EQ(bitmap.ScanLine(0)[0], 7);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(bitmap.ScanLine(0)[i], 0) << i;
}

TEST(DibWriter, RowsOutsideThePictureAndBadArgumentsRaise) {
    host::TBitmap bitmap;
    TDIBWriter writer(bitmap, host::pf8bit, 5, 3, 0);
    // Row 0 comes first.
    EXPECT_EQ(writer.ScanRow(2) - writer.ScanRow(0), 2 * writer.RowBytes());
    EXPECT_EQ(writer.RowBytes(), 8);
    for (const int row : {-1, 3}) {
        EXPECT_EQ(RaisedText<host::EInvalidGraphicOperation>([&] { writer.ScanRow(row); }),
                  messages::sScanLine)
            << row;
    }
    struct Case {
        host::TPixelFormat format;
        int width, height;
        const char* message;
    };
    const Case cases[] = {
        {host::pf8bit, 0, 3, messages::sInvalidBitmap},
        {host::pf24bit, 3, 0, messages::sInvalidBitmap},
        {host::pf4bit, 3, 3, messages::sUnsupportedBitmap},
        {host::pf32bit, 3, 3, messages::sUnsupportedBitmap},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RaisedText<GIFException>(
                      [&] { TDIBWriter bad(bitmap, c.format, c.width, c.height, 0); }),
                  c.message)
            << c.message;
    }
}

TEST(DibWriter, ABitmapIsOnlyChangedByCommit) {
    host::TBitmap bitmap;
    bitmap.SetSize(2, 2);
    {
        TDIBWriter unused(bitmap, host::pf8bit, 4, 4, 0);
        unused.Commit(); // no row was asked for: nothing to load
    }
    {
        TDIBWriter abandoned(bitmap, host::pf8bit, 4, 4, 0);
        abandoned.ScanRow(0)[0] = 1;
    }
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.PixelFormat(), host::pfDevice);
}

TEST(DibReader, ConvertsTheBitmapInPlaceAndHandsOutItsRows) {
    auto bitmap = rendertest::Canvas(2, 2, 0x102030);
    {
        TDIBReader reader(*bitmap, host::pf24bit);
        const std::uint8_t* row = reader.ScanRow(1);
        EXPECT_EQ(row[0], 0x30); // blue, green, red
        EXPECT_EQ(row[2], 0x10);
        EXPECT_THROW(reader.ScanRow(2), host::EInvalidGraphicOperation);
    }
    EXPECT_EQ(bitmap->PixelFormat(), host::pf24bit);
}

} // namespace
