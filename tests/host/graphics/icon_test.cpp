// Icons: reading every image of a file, choosing one for a size, the masks from the AND bits
// and from alpha, drawing with the mask, and the platform's bitmaps of an icon.

#include <gtest/gtest.h>

#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/icon.h"
#include "tests/host/graphics/bitmap_colors.h"
#include "tests/support/blank_rle_files.h"
#include "tests/support/corpus.h"
#include "tests/support/icon_files.h"
#include "tests/support/raises.h"

namespace host {
namespace {

using testsupport::IconPicture;
using testsupport::IconPixel;

IconPicture Plain(int size, int bits, std::uint8_t red) {
    return {size, size, bits,
            std::vector<IconPixel>(static_cast<std::size_t>(size * size), {red, 0, 0, 255, false})};
}

void Load(TIcon& icon, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    icon.LoadFromStream(stream);
}

std::vector<int> MaskOf(gdi::HBITMAP mask) {
    const auto object = gdi::FindObjectAs<gdi::BitmapObject>(mask);
    std::vector<int> bits;
    for (int y = 0; y < object->Image.Height(); ++y)
        for (int x = 0; x < object->Image.Width(); ++x)
            bits.push_back(static_cast<int>(object->Image.Value(x, y)));
    return bits;
}

TEST(Icon, ChoosesTheImageForTheSizeAsked) {
    TIcon icon;
    Load(icon, testsupport::IconFile(
                   {Plain(16, 24, 1), Plain(32, 24, 2), Plain(32, 32, 3), Plain(48, 24, 4)}));
    EXPECT_EQ(icon.ImageCount(), 4);
    struct Case {
        int Width, Height; // asked
        int Shown, Bits;
    };
    for (const Case c : {Case{0, 0, 48, 24}, Case{16, 16, 16, 24}, Case{20, 20, 32, 32},
                         Case{32, 32, 32, 32}, Case{40, 10, 48, 24}, Case{64, 64, 48, 24}}) {
        icon.SetSize(c.Width, c.Height);
        EXPECT_EQ(icon.Width(), c.Shown) << c.Width << "x" << c.Height;
        EXPECT_EQ(icon.BitCount(), c.Bits) << c.Width << "x" << c.Height;
    }
}

// A 24-bit image masked by its AND bits, and a 32-bit one masked by its alpha (below half is
// transparent) whatever its AND bits say.
TEST(Icon, TheMaskComesFromTheAndBitsOrFromAlpha) {
    const IconPicture andMasked{
        2,
        2,
        24,
        {{9, 9, 9, 0, true}, {1, 2, 3, 0, false}, {4, 5, 6, 0, false}, {7, 8, 9, 0, true}}};
    const IconPicture alpha{
        2,
        2,
        32,
        {{9, 9, 9, 127, false}, {1, 2, 3, 128, true}, {4, 5, 6, 255, true}, {7, 8, 9, 0, false}}};
    struct Case {
        IconPicture Picture;
        std::vector<int> Mask;
    };
    for (const Case& c : {Case{andMasked, {1, 0, 0, 1}}, Case{alpha, {1, 0, 0, 1}}}) {
        TIcon icon;
        Load(icon, testsupport::IconFile({c.Picture}));
        gdi::ICONINFO info;
        ASSERT_TRUE(gdi::GetIconInfo(icon.Handle(), info));
        EXPECT_EQ(MaskOf(info.hbmMask), c.Mask);
        TBitmap colors;
        colors.SetHandle(info.hbmColor); // the caller's: the bitmap deletes it
        EXPECT_EQ(colors.Canvas().Pixel(1, 0), RGB(1, 2, 3));
        gdi::DeleteObject(info.hbmMask);
    }
}

TEST(Icon, DrawingLeavesTheCanvasWhereTheIconIsTransparent) {
    TIcon icon;
    Load(icon, testsupport::IconFile({{2, 1, 24, {{255, 0, 0, 0, false}, {0, 255, 0, 0, true}}}}));
    TBitmap canvas;
    canvas.Canvas().Brush().SetColor(clBlack);
    canvas.SetSize(2, 1);
    canvas.Canvas().Draw(0, 0, icon);
    EXPECT_EQ(graphicstest::Colors(canvas), (std::vector<TColor>{RGB(255, 0, 0), clBlack}));
}

TEST(Icon, ReadsTheCorpusIconAndSavesTheFileUnchanged) {
    const auto bytes = testsupport::ReadFileBytes(
        testsupport::CorpusDir() + "/wuffs-testdata/bitmaps/hippopotamus.regular.ico");
    TIcon icon;
    Load(icon, bytes);
    EXPECT_EQ(icon.Width(), 36);
    EXPECT_EQ(icon.Height(), 28);
    EXPECT_EQ(icon.BitCount(), 32);
    gdi::ICONINFO info;
    ASSERT_TRUE(gdi::GetIconInfo(icon.Handle(), info));
    // Its alpha is opaque everywhere, and its colours are those of the BMP of the same picture.
    EXPECT_EQ(MaskOf(info.hbmMask), std::vector<int>(36 * 28, 0));
    TBitmap colors;
    colors.SetHandle(info.hbmColor);
    TBitmap bmp;
    bmp.LoadFromFile(testsupport::CorpusDir() + "/wuffs-testdata/bitmaps/hippopotamus.bmp");
    EXPECT_EQ(graphicstest::Colors(colors), graphicstest::Colors(bmp));
    gdi::DeleteObject(info.hbmMask);

    TMemoryStream saved;
    icon.SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), bytes);
}

TEST(Icon, DataThatIsNoIconIsRefusedAndTheIconKeepsWhatItHad) {
    TIcon icon;
    Load(icon, testsupport::IconFile({Plain(4, 24, 5)}));
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {0, 0, 1, 0, 0, 0},                                                    // no image
        {0, 0, 3, 0, 1, 0},                                                    // type 3
        {0, 0, 1, 0, 1, 0, 4, 4, 0, 0, 1, 0, 24, 0, 99, 0, 0, 0, 22, 0, 0, 0}, // cut short
    };
    for (const auto& bytes : bad) {
        EXPECT_THROW(Load(icon, bytes), EInvalidGraphic);
        EXPECT_EQ(icon.Width(), 4);
    }
    // An icon of PNG images only, with no decoder installed.
    std::vector<std::uint8_t> png = {0, 0, 1,    0,   1,   0,   16,   16,   0,    0,
                                     1, 0, 32,   0,   8,   0,   0,    0,    22,   0,
                                     0, 0, 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    try {
        Load(icon, png);
        FAIL() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), gdi::kNoReadableIconImage);
    }
}

// An icon whose one image is the start of a PNG file of width x height, its entry saying 0 x 0.
std::vector<std::uint8_t> PngIcon(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> file = {0, 0,  1, 0,  1, 0, 0, 0,  0, 0, 1,
                                      0, 32, 0, 33, 0, 0, 0, 22, 0, 0, 0};
    file.insert(file.end(),
                {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(static_cast<std::uint8_t>(side >> shift));
    file.insert(file.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0}); // depth, colour type ..., CRC
    return file;
}

// A directory entry names sides up to 256, 0 standing for 256 or more: an image is read up to
// 256 a side whatever its entry says, and beyond that only where the entry says 0, up to 1024.
// The images of a file hold 4M pixels at most. All is checked before the pixels are decoded,
// a PNG image's size from its header.
TEST(Icon, ImageSizesAreCheckedAgainstTheirEntryAndABudgetBeforeDecoding) {
    const std::string allows = " pixels, and its directory entry allows at most ";
    const struct {
        std::vector<std::uint8_t> File;
        std::string Expected; // "" when it reads
    } cases[] = {
        {testsupport::BlankRleIcon(32, 32, 8208, 15632),
         "Icon image is not valid: image 1 claims 8208 x 15632" + allows + "256 x 256"},
        {testsupport::BlankRleIcon(32, 32, 48, 48), ""},
        {testsupport::BlankRleIcon(0, 0, 512, 384), ""},
        {testsupport::BlankRleIcon(0, 0, 1025, 16),
         "Icon image is not valid: image 1 claims 1025 x 16" + allows + "1024 x 1024"},
        {testsupport::BlankRleIcon(16, 0, 300, 300),
         "Icon image is not valid: image 1 claims 300 x 300" + allows + "256 x 1024"},
        {testsupport::BlankRleIcon(0, 0, 256, 256, 64), ""},
        {PngIcon(5000, 5000),
         "Icon image is not valid: image 1 claims 5000 x 5000" + allows + "1024 x 1024"},
        {PngIcon(512, 512), gdi::kNoReadableIconImage}, // no PNG decoder here
        {testsupport::BlankRleIcon(0, 0, 256, 256, 65),
         "Icon image is not valid: its images hold more than 4194304 pixels together"},
    };
    for (const auto& c : cases) {
        TIcon icon;
        EXPECT_EQ(testsupport::RaisedText<EInvalidGraphic>([&] { Load(icon, c.File); }),
                  c.Expected);
    }
}

// Damaged icon files are refused or read, never anything worse.
TEST(Icon, DamagedFilesAreRefusedCleanly) {
    const auto good = testsupport::IconFile(
        {Plain(4, 24, 1), {2, 2, 32, std::vector<IconPixel>(4, {1, 2, 3, 200, false})}});
    std::uint32_t seed = 11;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = good;
        for (int flips = 0; flips < 3; ++flips) {
            seed = seed * 1664525u + 1013904223u;
            bytes[seed % bytes.size()] = static_cast<std::uint8_t>(seed >> 24);
        }
        TIcon icon;
        try {
            Load(icon, bytes);
        } catch (const EInvalidGraphic&) {
            continue;
        }
        TBitmap canvas;
        canvas.SetSize(5, 5);
        canvas.Canvas().StretchDraw(Rect(0, 0, 5, 5), icon);
    }
}

} // namespace
} // namespace host
