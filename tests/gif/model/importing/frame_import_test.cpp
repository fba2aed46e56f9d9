// Frames made from bitmaps: indexed rows copied with their colours, true-colour rows indexed
// or reduced, transparency, the sources a frame accepts, errors and progress.

#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "host/core/stream.h"
#include "host/core/string_list.h"
#include "host/graphics/icon.h"
#include "host/graphics/metafile.h"
#include "host/graphics/palette.h"
#include "host/graphics/picture.h"
#include "tests/support/icon_files.h"
#include "tests/support/pictures.h"

namespace gifimage {
namespace {

using testsupport::RgbPixels;
using testsupport::TrueColorBitmap;

std::vector<TGIFColor> TableOf(const TGIFSubImage& frame) {
    const auto& map = frame.LocalColorMap();
    return {map.Entries(), map.Entries() + map.EntryCount()};
}

std::vector<std::uint8_t> PixelsOf(const TGIFSubImage& frame) {
    return {frame.Pixels(), frame.Pixels() + frame.PixelBytes()};
}

// An indexed bitmap of the given depth with its own colour table and one row of indices.
std::unique_ptr<host::TBitmap> IndexedBitmap(host::TPixelFormat format, int width,
                                             const std::vector<TGIFColor>& colors,
                                             const std::vector<std::uint8_t>& rowBytes) {
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->SetPixelFormat(format);
    bitmap->SetSize(width, 1);
    host::gdi::LOGPALETTE log;
    for (const TGIFColor& c : colors)
        log.palPalEntry[log.palNumEntries++] = {c.Red, c.Green, c.Blue, 0};
    bitmap->SetPalette(host::gdi::CreatePalette(log));
    std::copy(rowBytes.begin(), rowBytes.end(), bitmap->ScanLine(0));
    return bitmap;
}

struct ImportedImage {
    TGIFImage Image;
    TGIFSubImage& Frame() { return *Image.Frames().FrameAt(0); }
    // The bitmap with its transparent colour, imported with reduceNone.
    TGIFSubImage& WithoutReduction(host::TBitmap& bitmap, host::TColor transparent) {
        bitmap.SetTransparentColor(transparent);
        bitmap.SetTransparent(true);
        Image.SetReductionMethod(reduceNone);
        Image.Assign(&bitmap);
        return Frame();
    }
};

TEST(FrameImport, TrueColourWithoutReductionIndexesColoursInOrderOfFirstAppearance) {
    const host::TColor colors[] = {host::RGB(10, 20, 30), host::RGB(200, 0, 5),
                                   host::RGB(10, 20, 30), host::RGB(1, 2, 3)};
    auto bitmap = TrueColorBitmap(4, 2, [&](int x, int y) { return colors[(x + y) % 4]; });
    ImportedImage imported;
    imported.Image.SetReductionMethod(reduceNone);
    imported.Image.Assign(bitmap.get());
    EXPECT_EQ(TableOf(imported.Frame()),
              (std::vector<TGIFColor>{{10, 20, 30}, {200, 0, 5}, {1, 2, 3}}));
    EXPECT_EQ(PixelsOf(imported.Frame()), (std::vector<std::uint8_t>{0, 1, 0, 2, 1, 0, 2, 0}));
}

TEST(FrameImport, IndexedBitmapsKeepTheirIndicesAndColourTable) {
    struct Case {
        host::TPixelFormat Format;
        int Width;
        std::vector<std::uint8_t> Row;
        std::vector<std::uint8_t> Pixels;
    };
    const std::vector<TGIFColor> sixteen = {{0, 0, 0},    {1, 1, 1},    {2, 2, 2},    {3, 3, 3},
                                            {4, 4, 4},    {5, 5, 5},    {6, 6, 6},    {7, 7, 7},
                                            {8, 8, 8},    {9, 9, 9},    {10, 10, 10}, {11, 11, 11},
                                            {12, 12, 12}, {13, 13, 13}, {14, 14, 14}, {15, 15, 15}};
    const Case cases[] = {
        {host::pf4bit, 4, {0x12, 0x34}, {1, 2, 3, 4}},
        {host::pf1bit, 8, {0xA0}, {1, 0, 1, 0, 0, 0, 0, 0}},
        {host::pf8bit, 3, {7, 0, 15}, {7, 0, 15}},
    };
    for (const Case& c : cases) {
        const auto colors =
            c.Format == host::pf1bit ? std::vector<TGIFColor>{{9, 8, 7}, {250, 251, 252}} : sixteen;
        auto bitmap = IndexedBitmap(c.Format, c.Width, colors, c.Row);
        ImportedImage imported;
        imported.Image.Assign(bitmap.get());
        EXPECT_EQ(PixelsOf(imported.Frame()), c.Pixels);
        EXPECT_EQ(TableOf(imported.Frame()), colors);
        EXPECT_EQ(imported.Frame().PixelAt(0, 0), c.Pixels[0]);
    }
}

TEST(FrameImport, DefaultsGiveTheBrowserSafeIndicesOfTheColours) {
    // Levels: 0..47 -> 0, 48..98 -> 1, ..., 252..255 -> 5.
    auto bitmap = TrueColorBitmap(3, 1, [](int x, int) {
        const host::TColor colors[] = {host::RGB(255, 0, 0), host::RGB(50, 100, 150),
                                       host::RGB(253, 253, 253)};
        return colors[x];
    });
    ImportedImage imported;
    ASSERT_EQ(imported.Image.ReductionMethod(), reduceBrowserSafe);
    imported.Image.Assign(bitmap.get());
    EXPECT_EQ(PixelsOf(imported.Frame()),
              (std::vector<std::uint8_t>{5 * 36, 1 * 36 + 2 * 6 + 3, 215}));
    EXPECT_EQ(imported.Frame().LocalColorMap().EntryCount(), 216);
}

TEST(FrameImport, TheSourceBitmapIsLeftAsItWas) {
    auto bitmap = TrueColorBitmap(5, 5, [](int x, int y) { return host::RGB(x * 50, y * 50, 9); });
    bitmap->SetPixelFormat(host::pf32bit);
    bitmap->ScanLine(2)[3] = 0x80; // an alpha byte
    bitmap->SetTransparentColor(host::RGB(0, 0, 9));
    bitmap->SetTransparent(true);
    ImportedImage imported;
    imported.Image.Assign(bitmap.get());
    EXPECT_EQ(bitmap->PixelFormat(), host::pf32bit);
    EXPECT_EQ(bitmap->ScanLine(2)[3], 0x80);
}

// The bitmap's transparent colour becomes an entry of its own, named by a graphic control
// extension; a transparent colour that does not occur adds nothing.
TEST(FrameImport, ATransparentBitmapGetsATransparentIndex) {
    for (const bool occurs : {true, false}) {
        const host::TColor key = host::RGB(0, 255, 0);
        auto bitmap = TrueColorBitmap(4, 4, [&](int x, int y) {
            return occurs && x == y ? key : x < 2 ? host::RGB(255, 0, 0) : host::RGB(0, 0, 255);
        });
        ImportedImage imported;
        TGIFSubImage& frame = imported.WithoutReduction(*bitmap, key);
        if (!occurs) {
            EXPECT_FALSE(frame.HasTransparency());
            EXPECT_EQ(frame.LocalColorMap().EntryCount(), 2);
            continue;
        }
        ASSERT_TRUE(frame.HasTransparency());
        ASSERT_NE(frame.ControlExtension(), nullptr);
        const int t = frame.ControlExtension()->TransparentIndex();
        // Red, blue and the transparent entry: the key colour itself takes no entry.
        EXPECT_EQ(frame.LocalColorMap().EntryCount(), 3);
        EXPECT_EQ(t, 2);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(frame.PixelAt(x, y) == t, x == y);
    }
}

// 256 visible colours and a transparent one: the table is full, and the least used visible
// colour gives up its entry to its nearest neighbour rather than transparency being dropped.
TEST(FrameImport, AFullTableStillGetsItsTransparentColour) {
    const host::TColor key = host::RGB(255, 0, 255);
    auto bitmap = TrueColorBitmap(17, 16, [&](int x, int y) {
        return x == 16 ? key : host::RGB(static_cast<std::uint8_t>(y * 16 + x), 7, 9);
    });
    ImportedImage imported;
    TGIFSubImage& frame = imported.WithoutReduction(*bitmap, key);
    ASSERT_TRUE(frame.HasTransparency());
    EXPECT_EQ(frame.LocalColorMap().EntryCount(), 256);
    const int t = frame.ControlExtension()->TransparentIndex();
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(frame.PixelAt(16, y), t);
        for (int x = 0; x < 16; ++x) {
            ASSERT_NE(frame.PixelAt(x, y), t);
            const TGIFColor c = frame.LocalColorMap().Entries()[frame.PixelAt(x, y)];
            EXPECT_LE(std::abs(c.Red - (y * 16 + x)), 1);
        }
    }
}

// The imported image draws the picture it was made of, its transparent pixels leaving the canvas
// as it was.
TEST(FrameImport, TheImportedImageDrawsThePicture) {
    const host::TColor key = host::RGB(0, 255, 0);
    const host::TColor colors[] = {host::RGB(255, 0, 0), key, host::RGB(0, 0, 255),
                                   host::RGB(255, 255, 255)};
    auto bitmap = TrueColorBitmap(4, 3, [&](int x, int y) { return colors[(x + y) % 4]; });
    bitmap->SetTransparentColor(key);
    bitmap->SetTransparent(true);
    for (const TReductionMethod method : {reduceNone, reduceBrowserSafe, reduceOptimal}) {
        ImportedImage imported;
        imported.Image.SetReductionMethod(method);
        imported.Image.Assign(bitmap.get());
        host::TBitmap canvas;
        canvas.Canvas().Brush().SetColor(host::clBlack);
        canvas.SetSize(4, 3);
        imported.Image.Draw(canvas.Canvas(), host::Rect(0, 0, 4, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const host::TColor c = colors[(x + y) % 4];
                EXPECT_EQ(canvas.Canvas().Pixel(x, y), c == key ? host::clBlack : c)
                    << int(method) << " " << x << "," << y;
            }
    }
}

// The custom palette travels on the image, beside the reduction method.
TEST(FrameImport, TheCustomPaletteComesFromTheImage) {
    auto bitmap = TrueColorBitmap(
        8, 8, [](int x, int) { return x < 4 ? host::RGB(255, 0, 0) : host::clWhite; });
    host::gdi::LOGPALETTE log;
    log.palNumEntries = 3;
    log.palPalEntry[0] = {0, 0, 0, 0};
    log.palPalEntry[1] = {250, 250, 250, 0};
    log.palPalEntry[2] = {240, 10, 10, 0};
    const host::gdi::HPALETTE palette = host::gdi::CreatePalette(log);
    ImportedImage imported;
    imported.Image.SetReductionMethod(reduceCustomPalette);
    imported.Image.SetReductionPalette(palette);
    host::gdi::DeleteObject(palette); // the image keeps its own copy
    imported.Image.Assign(bitmap.get());
    EXPECT_EQ(imported.Frame().PixelAt(0, 0), 2);
    EXPECT_EQ(imported.Frame().PixelAt(7, 7), 1);

    TGIFImage copy;
    copy.Assign(&imported.Image);
    EXPECT_EQ(copy.ReductionMethod(), reduceCustomPalette);
    EXPECT_EQ(host::gdi::GetPaletteEntries(copy.ReductionPalette(), 0, 0, nullptr), 3u);
}

// An import that fails leaves no frame behind, and the progress says so.
TEST(FrameImport, FailuresLeaveNoFrameAndEndTheProgressAtZero) {
    struct Case {
        TReductionMethod Method;
        const char* Message;
    };
    const Case cases[] = {
        {reduceNone, messages::sTooManyColors},               // 300 colours
        {reduceCustomPalette, messages::sNoReductionPalette}, // no palette given
        {TReductionMethod(12), messages::sInvalidReduction},
    };
    auto bitmap =
        TrueColorBitmap(300, 1, [](int x, int) { return host::RGB(x % 256, x / 256, 0); });
    for (const Case& c : cases) {
        TGIFImage image;
        image.SetReductionMethod(c.Method);
        std::vector<int> ends;
        image.OnProgress = [&](host::TObject*, host::TProgressStage stage, std::uint8_t percent,
                               bool, const host::TRect&, const std::string&) {
            if (stage == host::TProgressStage::psEnding)
                ends.push_back(percent);
        };
        try {
            image.Assign(bitmap.get());
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const GIFException& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
        EXPECT_EQ(image.Frames().ItemCount(), 0);
        if (c.Method == reduceNone) {
            EXPECT_EQ(ends, std::vector<int>{0});
        }
    }
}

TEST(FrameImport, ProgressIsConvertingOncePer32Rows) {
    auto bitmap = TrueColorBitmap(2, 70, [](int, int y) { return host::RGB(y, 0, 0); });
    TGIFImage image;
    std::vector<std::pair<host::TProgressStage, int>> seen;
    image.OnProgress = [&](host::TObject*, host::TProgressStage stage, std::uint8_t percent, bool,
                           const host::TRect&, const std::string& message) {
        EXPECT_EQ(message, messages::sProgressConverting);
        seen.emplace_back(stage, percent);
    };
    image.Assign(bitmap.get());
    using S = host::TProgressStage;
    EXPECT_EQ(seen, (std::vector<std::pair<S, int>>{{S::psStarting, 0},
                                                    {S::psRunning, 0},
                                                    {S::psRunning, 46},
                                                    {S::psRunning, 91},
                                                    {S::psEnding, 100}}));
}

TEST(FrameImport, APictureHolderGivesItsGraphicAndStrangersAreRefused) {
    host::TPicture picture;
    auto bitmap = TrueColorBitmap(3, 2, [](int, int) { return host::RGB(0, 0, 255); });
    picture.SetGraphic(bitmap.get());
    TGIFImage image;
    image.Assign(&picture);
    ASSERT_EQ(image.Frames().ItemCount(), 1);
    EXPECT_EQ(image.Frames().FrameAt(0)->FrameWidth(), 3);

    host::TStringList strings;
    TGIFSubImage frame(nullptr);
    EXPECT_THROW(frame.Assign(&strings), host::EConvertError);
    EXPECT_THROW(image.Assign(&strings), host::EConvertError);
}

// The AND mask of a 24-bit icon and the alpha of a 32-bit one say which pixels are transparent;
// behind them the icon was drawn on white, which takes no colour entry.
TEST(FrameImport, IconsAreTransparentWhereTheirMaskSays) {
    using testsupport::IconPixel;
    const IconPixel red{255, 0, 0, 255, false}, clear{0, 0, 0, 0, true};
    const IconPixel half{0, 0, 255, 100, false}; // alpha below half, AND bit clear
    const testsupport::IconPicture pictures[] = {
        {3, 2, 24, {red, clear, red, clear, red, clear}},
        {3, 2, 32, {red, half, red, half, red, clear}},
    };
    for (const auto& picture : pictures) {
        host::TMemoryStream stream;
        const auto bytes = testsupport::IconFile({picture});
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        host::TIcon icon;
        icon.LoadFromStream(stream);
        for (const TReductionMethod method : {reduceNone, reduceOptimal, reduceBrowserSafe}) {
            ImportedImage imported;
            imported.Image.SetReductionMethod(method);
            imported.Image.SetDitherMethod(ditherFloydSteinberg);
            imported.Image.Assign(&icon);
            TGIFSubImage& frame = imported.Frame();
            ASSERT_TRUE(frame.HasTransparency());
            const int t = frame.ControlExtension()->TransparentIndex();
            EXPECT_EQ(frame.LocalColorMap().EntryCount(), 2) << "red and the transparent colour";
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(frame.PixelAt(i % 3, i / 3) == t, i % 2 == 1 || i == 5) << i;
        }
    }
}

// The mask steps of the import work on a frame of their own too: an opaque frame of the
// graphic's size gets the transparency the icon's mask, or what the metafile leaves untouched,
// gives it.
TEST(FrameImport, TheMaskStepsMakeAnOpaqueFrameTransparent) {
    using testsupport::IconPixel;
    const IconPixel red{255, 0, 0, 255, false}, clear{0, 0, 0, 0, true};
    const auto bytes = testsupport::IconFile({{3, 1, 24, {red, clear, red}}});
    host::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    host::TIcon icon;
    icon.LoadFromStream(stream);
    host::TMetafile metafile;
    metafile.SetSize(3, 1);
    host::TMetafileCanvas(metafile).FillRect(host::Rect(1, 0, 2, 1), host::clBlack);
    const auto opaqueFrame = [](ImportedImage& imported) -> TGIFSubImage& {
        auto bitmap = TrueColorBitmap(3, 1, [](int x, int) { return host::RGB(9, 9, x * 9); });
        imported.Image.SetReductionMethod(reduceNone);
        imported.Image.Assign(bitmap.get());
        return imported.Frame();
    };
    ImportedImage byIcon, byMetafile;
    opaqueFrame(byIcon).ApplyIconMask(icon);
    opaqueFrame(byMetafile).ApplyMetafileMask(metafile);
    for (const auto& [frame, transparentAt] :
         {std::pair{&byIcon.Frame(), std::vector{false, true, false}},
          std::pair{&byMetafile.Frame(), std::vector{true, false, true}}}) {
        ASSERT_TRUE(frame->HasTransparency());
        const int t = frame->ControlExtension()->TransparentIndex();
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(frame->PixelAt(x, 0) == t, transparentAt[static_cast<std::size_t>(x)]) << x;
    }
}

// What a metafile leaves untouched is transparent; what it draws keeps its colours, white and
// black included.
TEST(FrameImport, AMetafileIsTransparentWhereItDrawsNothing) {
    host::TMetafile metafile;
    metafile.SetSize(4, 3);
    host::TMetafileCanvas canvas(metafile);
    canvas.FillRect(host::Rect(0, 0, 1, 3), host::clWhite);
    canvas.FillRect(host::Rect(1, 0, 2, 3), host::clBlack);
    canvas.Line(3, 0, 3, 0, host::RGB(255, 0, 0));
    for (const TReductionMethod method : {reduceNone, reduceOptimal, reduceGray256}) {
        ImportedImage imported;
        imported.Image.SetReductionMethod(method);
        imported.Image.Assign(&metafile);
        TGIFSubImage& frame = imported.Frame();
        ASSERT_TRUE(frame.HasTransparency());
        const int t = frame.ControlExtension()->TransparentIndex();
        const char* expected[] = {"wk.r", "wk..", "wk.."};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const char e = expected[y][x];
                EXPECT_EQ(frame.PixelAt(x, y) == t, e == '.') << x << "," << y;
                if (e == 'w' || e == 'k') {
                    EXPECT_EQ(frame.LocalColorMap().Entries()[frame.PixelAt(x, y)].Green,
                              e == 'w' ? 255 : 0);
                }
            }
    }
}

// Every drawing object the imports make (masks, palettes, the icon's bitmaps, renderings) is
// given back, on the way that fails too.
TEST(FrameImport, ImportsLeaveNoDrawingObjectsBehind) {
    auto bitmap = TrueColorBitmap(9, 7, [](int x, int y) { return host::RGB(x * 20, y * 30, 7); });
    bitmap->SetTransparentColor(host::RGB(0, 0, 7));
    bitmap->SetTransparent(true);
    host::TIcon icon;
    {
        host::TMemoryStream stream;
        const auto bytes =
            testsupport::IconFile({{2, 1, 24, {{1, 2, 3, 0, true}, {4, 5, 6, 0, false}}}});
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        icon.LoadFromStream(stream);
    }
    host::TMetafile metafile;
    metafile.SetSize(5, 5);
    host::TMetafileCanvas(metafile).Ellipse(host::Rect(0, 0, 5, 5), host::clBlack, host::clWhite);
    // The icon keeps its handle and the bitmaps it draws with.
    icon.Handle();
    host::TBitmap drawn;
    drawn.SetSize(2, 1);
    drawn.Canvas().Draw(0, 0, icon);
    const int live = host::gdi::LiveObjectCount();
    for (const TReductionMethod method :
         {reduceOptimalWithSystem, reduceSystem20, reduceGray256, reduceCustomPalette}) {
        TGIFImage image;
        image.SetReductionMethod(method);
        for (const host::TGraphic* graphic :
             std::initializer_list<const host::TGraphic*>{bitmap.get(), &icon, &metafile}) {
            try {
                image.Assign(graphic);
            } catch (const GIFException&) {
                EXPECT_EQ(method, reduceCustomPalette); // it has no palette
            }
        }
    }
    EXPECT_EQ(host::gdi::LiveObjectCount(), live);
}

// A metafile that draws nothing is all transparent, whatever the method.
TEST(FrameImport, AMetafileThatDrawsNothingIsAllTransparent) {
    host::TMetafile metafile;
    metafile.SetSize(3, 2);
    for (const TReductionMethod method : {reduceNone, reduceOptimal, reduceBlackWhite}) {
        ImportedImage imported;
        imported.Image.SetReductionMethod(method);
        imported.Image.SetDitherMethod(ditherFloydSteinberg);
        imported.Image.Assign(&metafile);
        TGIFSubImage& frame = imported.Frame();
        ASSERT_TRUE(frame.HasTransparency());
        EXPECT_EQ(frame.LocalColorMap().EntryCount(), 1);
        EXPECT_EQ(PixelsOf(frame), std::vector<std::uint8_t>(6, 0));
    }
}

TEST(FrameImport, AnEmptyBitmapGivesAnEmptyFrame) {
    host::TBitmap empty;
    TGIFSubImage frame(nullptr);
    frame.Assign(&empty);
    EXPECT_TRUE(frame.IsEmpty());
}

} // namespace
} // namespace gifimage
