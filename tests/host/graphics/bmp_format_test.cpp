#include <gtest/gtest.h>

#include <cstring>

#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bmp_format.h"
#include "host/graphics/palette.h"
#include "tests/host/graphics/bitmap_colors.h"
#include "tests/support/corpus.h"
#include "tests/support/giflib_oracle.h"

namespace {

using namespace host;
using graphicstest::Colors;
using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A BMP file with the 40-byte info header: extra is what follows the header (masks, colour
// table), pixels the rows or the run-length data.
Bytes BmpFile(std::int32_t width, std::int32_t height, std::uint16_t bits,
              std::uint32_t compression, const Bytes& extra, const Bytes& pixels,
              std::uint32_t colorsUsed = 0) {
    Bytes b;
    const auto offset = static_cast<std::uint32_t>(14 + 40 + extra.size());
    Put16(b, 0x4D42);
    Put32(b, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    Put32(b, compression == gdi::BI_RGB ? 0 : static_cast<std::uint32_t>(pixels.size()));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, colorsUsed);
    Put32(b, 0);
    b.insert(b.end(), extra.begin(), extra.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

void Load(TBitmap& bitmap, const Bytes& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    bitmap.LoadFromStream(stream);
}

std::vector<std::uint32_t> Indices(TBitmap& bitmap) {
    std::vector<std::uint32_t> values;
    const int bits = bitmap.PixelFormat() == pf1bit ? 1 : bitmap.PixelFormat() == pf4bit ? 4 : 8;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            values.push_back(gdi::ReadRowValue(bitmap.ScanLine(y), x, bits));
    return values;
}

const TColor kRed = static_cast<TColor>(RGB(255, 0, 0));
const TColor kGreen = static_cast<TColor>(RGB(0, 255, 0));
const TColor kBlue = static_cast<TColor>(RGB(0, 0, 255));

TEST(BmpFormat, EveryPixelFormatSurvivesARoundTrip) {
    // 5 x 3 so that every format pads its rows.
    const TPixelFormat formats[] = {pf1bit,  pf4bit,  pf8bit,  pf15bit,
                                    pf16bit, pf24bit, pf32bit, pfDevice};
    for (const TPixelFormat format : formats) {
        TBitmap original;
        original.SetPixelFormat(format);
        original.SetSize(5, 3);
        for (int i = 0; i < 15; ++i)
            original.Canvas().SetPixel(i % 5, i / 5,
                                       i % 3 == 0   ? kRed
                                       : i % 3 == 1 ? clBlack
                                                    : clWhite);
        TMemoryStream stream;
        original.SaveToStream(stream);
        gdi::BITMAPINFOHEADER info;
        std::memcpy(&info, stream.Memory() + 14, sizeof info);
        EXPECT_GT(info.biHeight, 0) << "rows written bottom-up";

        stream.SetPosition(0);
        TBitmap copy;
        copy.LoadFromStream(stream);
        EXPECT_EQ(stream.Position(), stream.Size());
        EXPECT_EQ(copy.PixelFormat(), format == pfDevice ? pf32bit : format) << int(format);
        EXPECT_EQ(copy.Width(), 5);
        EXPECT_EQ(copy.Height(), 3);
        EXPECT_EQ(Colors(copy), Colors(original)) << int(format);
        if (format <= pf8bit) {
            EXPECT_EQ(Indices(copy), Indices(original)) << int(format);
        }
    }
}

TEST(BmpFormat, BottomUpAndTopDownRowsGiveTheSamePicture) {
    // 2 x 2, 24 bits: top row red, green; bottom row blue, white. Rows of 6 bytes + 2 padding.
    const Bytes top = {0, 0, 255, 0, 255, 0, 0, 0}, bottom = {255, 0, 0, 255, 255, 255, 0, 0};
    Bytes topDown = top, bottomUp = bottom;
    topDown.insert(topDown.end(), bottom.begin(), bottom.end());
    bottomUp.insert(bottomUp.end(), top.begin(), top.end());
    const std::vector<TColor> expected = {kRed, kGreen, kBlue, clWhite};
    for (const auto& [height, rows] : {std::pair{-2, topDown}, std::pair{2, bottomUp}}) {
        TBitmap bitmap;
        Load(bitmap, BmpFile(2, height, 24, gdi::BI_RGB, {}, rows));
        EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
        EXPECT_EQ(Colors(bitmap), expected) << height;
    }
}

TEST(BmpFormat, IndexedAndMaskedFormsAsRealFilesWriteThem) {
    struct Case {
        const char* name;
        Bytes file;
        TPixelFormat format;
        std::vector<TColor> colors;
    };
    const Case cases[] = {
        // 4 bits, two colours used, 3 pixels: 0x10 0x10 -> 1, 0, 1.
        {"4-bit",
         BmpFile(3, 1, 4, gdi::BI_RGB, {0, 0, 255, 0, 255, 0, 0, 0}, {0x10, 0x10, 0, 0}, 2),
         pf4bit,
         {kBlue, kRed, kBlue}},
        // 16 bits with 5-6-5 masks: pure green.
        {"565",
         BmpFile(1, 1, 16, gdi::BI_BITFIELDS, {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0},
                 {0xE0, 0x07, 0, 0}),
         pf16bit,
         {kGreen}},
        // 16 bits uncompressed: 5-5-5, pure red.
        {"555", BmpFile(1, 1, 16, gdi::BI_RGB, {}, {0x00, 0x7C, 0, 0}), pf15bit, {kRed}},
        // 32 bits with red in the lowest byte: converted to the usual layout.
        {"32-bit masks",
         BmpFile(2, 1, 32, gdi::BI_BITFIELDS, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0},
                 {0xFF, 0, 0, 0, 0, 0, 0xFF, 0}),
         pf32bit,
         {kRed, kBlue}},
        // Run-length 8 bits, 4 x 2. Bottom row: three pixels of 1, end of line. Top row: a
        // literal run 2, 0, 1 (padded), end of picture. Pixel 3 of each row is never written.
        {"RLE8",
         BmpFile(4, 2, 8, gdi::BI_RLE8, {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0},
                 {3, 1, 0, 0, 0, 3, 2, 0, 1, 0, 0, 1}, 3),
         pf8bit,
         {kBlue, clBlack, kRed, clBlack, kRed, kRed, kRed, clBlack}},
        // Run-length 4 bits: a run of five alternating nibbles 1, 2, then a move two right and
        // a run of one pixel 1 on the same row.
        {"RLE4",
         BmpFile(8, 1, 4, gdi::BI_RLE4, {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0},
                 {5, 0x12, 0, 2, 1, 0, 1, 0x10, 0, 1}, 3),
         pf4bit,
         {kRed, kBlue, kRed, kBlue, kRed, clBlack, kRed, clBlack}},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        Load(bitmap, c.file);
        EXPECT_EQ(bitmap.PixelFormat(), c.format) << c.name;
        EXPECT_EQ(Colors(bitmap), c.colors) << c.name;
    }
}

TEST(BmpFormat, CoreHeaderFilesWithThreeByteColours) {
    Bytes file;
    Put16(file, 0x4D42);
    Put32(file, 14 + 12 + 6 + 4);
    Put32(file, 0);
    Put32(file, 14 + 12 + 6);
    Put32(file, 12);
    Put16(file, 2); // width
    Put16(file, 1); // height
    Put16(file, 1);
    Put16(file, 1);
    file.insert(file.end(), {0, 255, 0, 255, 255, 255}); // green, white
    file.insert(file.end(), {0x40, 0, 0, 0});
    TBitmap bitmap;
    Load(bitmap, file);
    EXPECT_EQ(Colors(bitmap), (std::vector<TColor>{kGreen, clWhite}));
}

TEST(BmpFormat, InvalidDataRaisesAndLeavesTheBitmapAsItWas) {
    const Bytes red24 = {0, 0, 255, 0};
    Bytes badMagic = BmpFile(1, 1, 24, gdi::BI_RGB, {}, red24);
    badMagic[0] = 'X';
    Bytes truncatedHeader = BmpFile(1, 1, 24, gdi::BI_RGB, {}, red24);
    truncatedHeader.resize(30);
    const Bytes cases[] = {
        badMagic,
        truncatedHeader,
        BmpFile(0, 1, 24, gdi::BI_RGB, {}, red24),         // no width
        BmpFile(1, 0, 24, gdi::BI_RGB, {}, red24),         // no height
        BmpFile(1, 1, 7, gdi::BI_RGB, {}, red24),          // no such depth
        BmpFile(1, 1, 24, 4, {}, red24),                   // embedded JPEG
        BmpFile(1, 1, 4, gdi::BI_RLE8, {}, red24),         // RLE8 needs 8 bits
        BmpFile(1, -1, 8, gdi::BI_RLE8, {}, {1, 0, 0, 1}), // compressed rows top-down
        BmpFile(2, 2, 24, gdi::BI_RGB, {}, red24),         // rows missing
        BmpFile(4, 1, 8, gdi::BI_RLE8, {}, {0, 5, 1, 2}),  // literal run cut short
        BmpFile(70000, 1, 8, gdi::BI_RLE8, {}, {0, 1}),    // wider than any surface
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TBitmap bitmap;
        bitmap.SetSize(3, 2);
        const gdi::HBITMAP before = bitmap.Handle();
        EXPECT_THROW(Load(bitmap, cases[i]), EInvalidGraphic) << i;
        EXPECT_EQ(bitmap.Handle(), before) << i;
        EXPECT_EQ(bitmap.Width(), 3);
    }
}

TEST(BmpFormat, DibWriterLayoutLoadsWithItsFullColourTable) {
    // As the GIF renderer writes frames: 8 bits, 256 table entries of which 2 are real,
    // colours used 256, important colours 2, rows bottom-up. 3 x 2 pixels.
    Bytes table(1024, 0);
    const Bytes colors = {0, 0, 255, 0, 255, 0, 0, 0};
    std::copy(colors.begin(), colors.end(), table.begin());
    Bytes file = BmpFile(3, 2, 8, gdi::BI_RGB, table, {1, 1, 1, 0, 0, 1, 0, 0}, 256);
    file[50] = 2; // important colours
    TBitmap bitmap;
    Load(bitmap, file);
    EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
    EXPECT_EQ(Indices(bitmap), (std::vector<std::uint32_t>{0, 1, 0, 1, 1, 1}));
    const gdi::HPALETTE palette = bitmap.GetPalette();
    EXPECT_EQ(gdi::GetPaletteEntries(palette, 0, 0, nullptr), 256u);
    EXPECT_EQ(bitmap.GetPalette(), palette);
    gdi::PALETTEENTRY second;
    gdi::GetPaletteEntries(palette, 1, 1, &second);
    EXPECT_EQ(second, (gdi::PALETTEENTRY{0, 0, 255, 0}));
}

std::uint32_t Fnv1a(const std::vector<TColor>& colors) {
    std::uint32_t h = 2166136261u;
    for (const TColor c : colors)
        for (const int shift : {0, 8, 16})
            h = (h ^ (static_cast<std::uint32_t>(c) >> shift & 0xFF)) * 16777619u;
    return h;
}

TEST(BmpFormat, CorpusBitmapsDecodeToTheirKnownPixels) {
    // Hashes of the red, green, blue bytes, top row first, taken with another decoder.
    struct Case {
        const char* name;
        int width, height;
        TPixelFormat format;
        std::uint32_t hash;
    };
    const Case cases[] = {
        {"bricks-color.bmp", 160, 120, pf24bit, 0x13911a61},
        {"hat.bmp", 90, 112, pf24bit, 0xa1ffe71b},
        {"hibiscus.regular.bmp", 312, 442, pf24bit, 0x2d3444ca},
        {"hippopotamus.bmp", 36, 28, pf24bit, 0x536b82ee},
        {"pjw-thumbnail.bmp", 32, 32, pf1bit, 0x823175d8},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        bitmap.LoadFromFile(testsupport::CorpusDir() + "/wuffs-testdata/bitmaps/" + c.name);
        EXPECT_EQ(bitmap.Width(), c.width) << c.name;
        EXPECT_EQ(bitmap.Height(), c.height) << c.name;
        EXPECT_EQ(bitmap.PixelFormat(), c.format) << c.name;
        EXPECT_EQ(Fnv1a(Colors(bitmap)), c.hash) << c.name;
    }
}

TEST(BmpFormat, MonochromeCorpusBitmapMatchesItsGifAsGiflibDecodesIt) {
    const std::string dir = testsupport::CorpusDir() + "/wuffs-testdata/";
    const testsupport::OracleImage gif =
        testsupport::DecodeWithGiflib(testsupport::ReadFileBytes(dir + "pjw-thumbnail.gif"));
    ASSERT_TRUE(gif.Complete);
    const testsupport::OracleFrame& frame = gif.Frames.at(0);
    std::vector<TColor> expected;
    for (const std::uint8_t index : frame.Pixels) {
        const std::uint8_t* c = &frame.Colors.at(3 * index);
        expected.push_back(static_cast<TColor>(RGB(c[0], c[1], c[2])));
    }

    TBitmap bitmap;
    bitmap.LoadFromFile(dir + "bitmaps/pjw-thumbnail.bmp");
    EXPECT_EQ(Colors(bitmap), expected);
}

} // namespace
