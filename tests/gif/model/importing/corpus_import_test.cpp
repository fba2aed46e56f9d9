// Every reduction method with every dither method on the real pictures of the corpus: the
// frame's table follows the method's palette rule, giflib reads the saved file, and the picture
// it decodes stays recognisable (its PSNR against the source above a floor per method).

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/stream.h"
#include "host/graphics/palette.h"
#include "host/graphics/picture.h"
#include "host/graphics/stock_objects.h"
#include "tests/support/corpus.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/pictures.h"

namespace gifimage {
namespace {

using Table = std::vector<std::uint8_t>; // red, green, blue triples

bool AllGrey(const Table& t) {
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        if (t[i] != t[i + 1] || t[i] != t[i + 2])
            return false;
    return true;
}

bool BrowserSafe(const Table& t) {
    for (std::size_t i = 0; i < 216 * 3; ++i)
        if (t[i] % 51 != 0)
            return false;
    return true;
}

// The 20 stock colours at entries 0.. and, from the eleventh on, at entry secondHalf..
bool HasStockColors(const Table& t, int secondHalf) {
    host::gdi::PALETTEENTRY stock[20];
    host::gdi::GetPaletteEntries(host::gdi::GetStockObject(host::gdi::DEFAULT_PALETTE), 0, 20,
                                 stock);
    for (int i = 0; i < 20; ++i) {
        const std::size_t at = 3 * static_cast<std::size_t>(i < 10 ? i : secondHalf + i - 10);
        if (t[at] != stock[i].peRed || t[at + 1] != stock[i].peGreen ||
            t[at + 2] != stock[i].peBlue)
            return false;
    }
    return true;
}
bool StockColors(const Table& t) {
    return HasStockColors(t, 10);
}
// 236 quantized colours between the first and the last ten stock colours.
bool StockColorsAround(const Table& t) {
    return HasStockColors(t, 246);
}

struct MethodCase {
    const char* Name;
    TReductionMethod Method;
    int Bits;
    // The entries of the frame's table (the saved table is padded to a power of two).
    int Entries;
    std::function<bool(const Table&)> Rule;
    // A little below what this machine measured on the worst of the pictures; a picture
    // mapped to the wrong colours falls far below it.
    double MinPsnr;
};

const MethodCase kMethods[] = {
    {"system20", reduceSystem20, 8, 20, StockColors, 12},
    {"halftone", reduceHalftone256, 8, 256, nullptr, 21},
    {"gray4", reduceSystemGray4, 8, 4, AllGrey, 9},
    {"black-white", reduceBlackWhite, 8, 2, AllGrey, 5},
    {"gray256", reduceGray256, 8, 256, AllGrey, 11},
    {"browser-safe", reduceBrowserSafe, 8, 216, BrowserSafe, 21},
    {"optimal", reduceOptimal, 8, 256, nullptr, 29},
    {"optimal-16", reduceOptimal, 4, 16, nullptr, 17},
    {"refined", reduceRefined, 8, 256, nullptr, 31},
    {"refined-16", reduceRefined, 4, 16, nullptr, 21.5},
    {"optimal-system", reduceOptimalWithSystem, 8, 256, StockColorsAround, 29},
};

const TDitherMethod kDithers[] = {ditherNone,   ditherFloydSteinberg,    ditherStucki,
                                  ditherSierra, ditherJarvisJudiceNinke, ditherStevensonArce,
                                  ditherBurkes};

// The pictures, and the BMP file that shows each (the icon is the hippopotamus at 32 bits, opaque
// everywhere).
struct CorpusPicture {
    std::string File;
    std::string Bitmap;
};

std::vector<CorpusPicture> CorpusPictures() {
    const std::string dir = testsupport::CorpusDir() + "/wuffs-testdata/bitmaps/";
    std::vector<CorpusPicture> pictures;
    for (const char* name :
         {"bricks-color.bmp", "hat.bmp", "hibiscus.regular.bmp", "hippopotamus.bmp"})
        pictures.push_back({dir + name, dir + name});
    pictures.push_back({dir + "hippopotamus.regular.ico", dir + "hippopotamus.bmp"});
    return pictures;
}

TEST(CorpusImport, EveryMethodAndDitherMakesARecognisableGIF) {
    for (const auto& [file, bitmapFile] : CorpusPictures()) {
        host::TPicture source;
        source.LoadFromFile(file);
        host::TBitmap shown;
        shown.LoadFromFile(bitmapFile);
        const auto original = testsupport::RgbPixels(shown);
        for (const MethodCase& m : kMethods) {
            for (const TDitherMethod dither : kDithers) {
                SCOPED_TRACE(file + " " + m.Name + " dither " + std::to_string(int(dither)));
                TGIFImage image;
                image.SetReductionMethod(m.Method);
                image.SetReductionBitCount(m.Bits);
                image.SetDitherMethod(dither);
                image.Assign(&source);
                ASSERT_EQ(image.Frames().ItemCount(), 1);
                EXPECT_EQ(image.Frames().FrameAt(0)->LocalColorMap().EntryCount(), m.Entries);

                host::TMemoryStream stream;
                image.SaveToStream(stream);
                const auto decoded = testsupport::DecodeWithGiflib(stream.Bytes());
                ASSERT_TRUE(decoded.Complete);
                ASSERT_EQ(decoded.Frames.size(), 1u);
                const auto& frame = decoded.Frames[0];
                if (m.Rule) {
                    EXPECT_TRUE(m.Rule(frame.Colors));
                }
                Table shown;
                for (const std::uint8_t index : frame.Pixels)
                    shown.insert(shown.end(), frame.Colors.begin() + 3 * index,
                                 frame.Colors.begin() + 3 * index + 3);
                const double psnr = testsupport::Psnr(original, shown);
                EXPECT_GT(psnr, m.MinPsnr);
                if (std::getenv("GIFIMAGE_PRINT_PSNR"))
                    std::printf("%-22s %-15s %d %5.1f\n", file.substr(file.rfind('/') + 1).c_str(),
                                m.Name, int(dither), psnr);
            }
        }
    }
}

} // namespace
} // namespace gifimage
