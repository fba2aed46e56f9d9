// Row access to bitmaps: the row layout helpers, the writer's in-memory BMP picture and the
// reader's in-place conversion.

#include <gtest/gtest.h>

#include <cstring>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/raster/dib_layout.h"
#include "gif/raster/dib_reader.h"
#include "gif/raster/dib_writer.h"
#include "host/graphics/bmp_format.h"
#include "host/graphics/palette.h"
#include "tests/support/drawing_test_util.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace gifimage;

TEST(DibLayout, RowsArePaddedToWholeWords) {
    struct Case {
        int pixels, bits, bytes;
    };
    const Case cases[] = {{3, 24, 12}, {3, 8, 4}, {4, 8, 4}, {5, 8, 8}, {17, 1, 4}, {0, 8, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AlignedRowBytes(c.pixels, c.bits, 32), c.bytes) << c.pixels << " x " << c.bits;
}

TEST(DibLayout, PaletteEntriesBecomeColourTableEntries) {
    std::uint8_t entries[] = {1, 2, 3, 4, 10, 20, 30, 40};
    PaletteEntriesToRgbQuads(entries, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(entries, entries + 8),
              (std::vector<std::uint8_t>{3, 2, 1, 0, 30, 20, 10, 0}));
}

// A bitmap that keeps a copy of the BMP file it was loaded from.
class TCapturingBitmap : public host::TBitmap {
public:
    void LoadFromStream(host::TStream& stream) override {
        const std::int64_t start = stream.Position();
        File.resize(static_cast<std::size_t>(stream.Size() - start));
        stream.ReadBuffer(File.data(), static_cast<std::int64_t>(File.size()));
        stream.SetPosition(start);
        TBitmap::LoadFromStream(stream);
    }
    template <class T> T At(std::size_t offset) const {
        T value;
        std::memcpy(&value, File.data() + offset, sizeof value);
        return value;
    }
    std::vector<std::uint8_t> File;
};

host::gdi::HPALETTE Palette(int count) {
    host::gdi::LOGPALETTE log;
    log.palNumEntries = static_cast<std::uint16_t>(count);
    for (int i = 0; i < count; ++i)
        log.palPalEntry[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                              static_cast<std::uint8_t>(3 * i), 0};
    return host::gdi::CreatePalette(log);
}

TEST(DibWriter, EightBitPictureHasTheFileAndInfoHeadersAndTheColourTable) {
    const host::gdi::HPALETTE palette = Palette(16);
    TCapturingBitmap bitmap;
    {
        TDIBWriter writer(bitmap, host::pf8bit, 3, 2, palette);
        for (int y = 0; y < 2; ++y)
            std::memset(writer.ScanRow(y), 0x40 + y, 3);
        writer.Commit();
    }
    host::gdi::DeleteObject(palette);
    const std::size_t rows = 14 + 1064;
    ASSERT_EQ(bitmap.File.size(), rows + 2 * 4);
    EXPECT_EQ(bitmap.At<std::uint16_t>(0), 0x4D42);
    EXPECT_EQ(bitmap.At<std::uint32_t>(2), rows + 8);
    EXPECT_EQ(bitmap.At<std::uint32_t>(6), 0u); // both reserved words
    EXPECT_EQ(bitmap.At<std::uint32_t>(10), rows);
    const auto info = bitmap.At<host::gdi::BITMAPINFOHEADER>(14);
    EXPECT_EQ(info.biSize, 40u);
    EXPECT_EQ(info.biWidth, 3);
    EXPECT_EQ(info.biHeight, 2);
    EXPECT_EQ(info.biPlanes, 1);
    EXPECT_EQ(info.biBitCount, 8);
    EXPECT_EQ(info.biCompression, 0u);
    EXPECT_EQ(info.biSizeImage, 0u);
    EXPECT_EQ(info.biXPelsPerMeter, 0);
    EXPECT_EQ(info.biYPelsPerMeter, 0);
    EXPECT_EQ(info.biClrUsed, 256u);
    EXPECT_EQ(info.biClrImportant, 16u);
    // 16 converted entries (blue, green, red, 0), then 240 zero entries.
    EXPECT_EQ(bitmap.At<std::uint32_t>(54 + 5 * 4), 15u | 10u << 8 | 5u << 16);
    for (std::size_t i = 16; i < 256; ++i)
        ASSERT_EQ(bitmap.At<std::uint32_t>(54 + 4 * i), 0u) << i;
    // Bottom row first: the file's first row is picture row 1.
    EXPECT_EQ(bitmap.File[rows], 0x41);
    EXPECT_EQ(bitmap.File[rows + 4], 0x40);

    ASSERT_EQ(bitmap.PixelFormat(), host::pf8bit);
    EXPECT_EQ(bitmap.ScanLine(0)[2], 0x40);
    EXPECT_EQ(bitmap.ScanLine(1)[0], 0x41);
    EXPECT_EQ(host::gdi::GetPaletteEntries(bitmap.GetPalette(), 0, 0, nullptr), 256u);
}

TEST(DibWriter, TwentyFourBitPictureHasNoColourTable) {
    TCapturingBitmap bitmap;
    TDIBWriter writer(bitmap, host::pf24bit, 3, 1, 0);
    const std::uint8_t bgr[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::memcpy(writer.ScanRow(0), bgr, sizeof bgr);
    writer.Commit();
    const auto info = bitmap.At<host::gdi::BITMAPINFOHEADER>(14);
    EXPECT_EQ(bitmap.At<std::uint32_t>(10), 14u + 40u);
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(info.biClrUsed, 0u);
    EXPECT_EQ(info.biClrImportant, 0u);
    EXPECT_EQ(bitmap.File.size(), 14u + 40u + 12u);
    ASSERT_EQ(bitmap.PixelFormat(), host::pf24bit);
    EXPECT_EQ(std::memcmp(bitmap.ScanLine(0), bgr, sizeof bgr), 0);
}

TEST(DibWriter, EightBitPictureWithoutPaletteHasAZeroTable) {
    TCapturingBitmap bitmap;
    TDIBWriter writer(bitmap, host::pf8bit, 1, 1, 0);
    writer.ScanRow(0)[0] = 7;
    writer.Commit();
    EXPECT_EQ(bitmap.At<host::gdi::BITMAPINFOHEADER>(14).biClrImportant, 0u);
    for (std::size_t i = 0; i < 256; ++i)
        ASSERT_EQ(bitmap.At<std::uint32_t>(54 + 4 * i), 0u) << i;
}

TEST(DibWriter, RowsOutsideThePictureAndBadArgumentsRaise) {
    host::TBitmap bitmap;
    TDIBWriter writer(bitmap, host::pf8bit, 5, 3, 0);
    // Row 0 is the last row of the block, the last row its first.
    EXPECT_EQ(writer.ScanRow(0) - writer.ScanRow(2), 2 * writer.RowBytes());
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
