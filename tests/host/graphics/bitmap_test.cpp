#include <gtest/gtest.h>

#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/device_context.h"
#include "host/graphics/palette.h"
#include "tests/host/graphics/bitmap_colors.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace host;
using graphicstest::Colors;

const TColor kRed = static_cast<TColor>(RGB(255, 0, 0));
const TColor kGreen = static_cast<TColor>(RGB(0, 255, 0));
const TColor kBlue = static_cast<TColor>(RGB(0, 0, 255));

void Paint(TBitmap& bitmap, const std::vector<TColor>& colors) {
    for (int i = 0; i < static_cast<int>(colors.size()); ++i)
        bitmap.Canvas().SetPixel(i % bitmap.Width(), i / bitmap.Width(), colors[i]);
}

gdi::HPALETTE MakePalette(std::initializer_list<gdi::PALETTEENTRY> entries) {
    gdi::LOGPALETTE log;
    for (const auto& e : entries)
        log.palPalEntry[log.palNumEntries++] = e;
    return gdi::CreatePalette(log);
}

TEST(Bitmap, StartsEmptyInTheDeviceFormat) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), 0u);
    EXPECT_EQ(bitmap.PixelFormat(), pfDevice);
    EXPECT_EQ(bitmap.HandleType(), bmDDB);
    EXPECT_EQ(bitmap.GetPalette(), 0u);
    EXPECT_EQ(bitmap.Canvas().ClipRect(), Rect(0, 0, 0, 0));
    EXPECT_EQ(RaisedText<EInvalidGraphicOperation>([&] { bitmap.ScanLine(0); }),
              "Bereichsüberschreitung bei Zeilenindex");
}

TEST(Bitmap, ResizingKeepsTheTopLeftAndPaintsNewAreasWithTheBrush) {
    TBitmap bitmap;
    bitmap.SetSize(2, 1);
    EXPECT_EQ(Colors(bitmap), (std::vector<TColor>{clWhite, clWhite}));
    Paint(bitmap, {kRed, kGreen});
    const gdi::HBITMAP first = bitmap.Handle();
    bitmap.Canvas().Brush().SetColor(kBlue);
    bitmap.SetSize(3, 2);
    EXPECT_EQ(gdi::GetObjectType(first), 0u) << "the old pixels are freed";
    EXPECT_EQ(Colors(bitmap), (std::vector<TColor>{kRed, kGreen, kBlue, kBlue, kBlue, kBlue}));
    EXPECT_EQ(bitmap.Canvas().ClipRect(), Rect(0, 0, 3, 2));
    bitmap.SetWidth(0);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Height(), 2);
}

TEST(Bitmap, ScanLinesArePaddedToFourBytes) {
    // A row of 3 pixels takes 4 bytes at 8 bits and 12 at 24.
    for (const auto& [format, stride] : {std::pair{pf8bit, 4}, std::pair{pf24bit, 12},
                                         std::pair{pf1bit, 4}, std::pair{pf32bit, 12}}) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(format);
        bitmap.SetSize(3, 2);
        EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), stride) << int(format);
        EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
        EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
    }
}

TEST(Bitmap, PixelFormatChangesConvertThePixels) {
    TBitmap bitmap;
    bitmap.SetSize(3, 1);
    Paint(bitmap, {kRed, kGreen, clBlack});
    bitmap.SetPixelFormat(pf24bit);
    EXPECT_EQ(bitmap.HandleType(), bmDIB);
    EXPECT_EQ(Colors(bitmap), (std::vector<TColor>{kRed, kGreen, clBlack}));

    // True colour to 8 bits: the nearest colours of the palette set beforehand.
    bitmap.SetPalette(MakePalette({{0, 0, 0, 0}, {250, 0, 0, 0}, {0, 250, 0, 0}}));
    bitmap.SetPixelFormat(pf8bit);
    EXPECT_EQ(bitmap.ScanLine(0)[0], 1);
    EXPECT_EQ(bitmap.ScanLine(0)[1], 2);
    EXPECT_EQ(bitmap.ScanLine(0)[2], 0);

    // 8 to 4 bits keeps the indices that the smaller table still holds.
    bitmap.SetPixelFormat(pf4bit);
    EXPECT_EQ(bitmap.ScanLine(0)[0], 0x12);
    EXPECT_EQ(gdi::GetPaletteEntries(bitmap.GetPalette(), 0, 0, nullptr), 3u);
}

TEST(Bitmap, AMonochromeMaskReadAsEightBitsKeepsItsZerosAndOnes) {
    const std::uint8_t bits[] = {0b10100000, 0};
    TBitmap bitmap;
    bitmap.SetHandle(gdi::CreateBitmap(3, 1, 1, 1, bits));
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(bitmap.HandleType(), bmDDB);
    bitmap.SetPixelFormat(pf8bit);
    EXPECT_EQ(bitmap.ScanLine(0)[0], 1);
    EXPECT_EQ(bitmap.ScanLine(0)[1], 0);
    EXPECT_EQ(bitmap.ScanLine(0)[2], 1);
    EXPECT_EQ(Colors(bitmap), (std::vector<TColor>{clWhite, clBlack, clWhite}));
}

TEST(Bitmap, PaletteOfAnIndexedBitmapFollowsItsColourTable) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf8bit);
    bitmap.SetSize(2, 1);
    const gdi::HPALETTE palette = bitmap.GetPalette();
    EXPECT_EQ(gdi::GetPaletteEntries(palette, 0, 0, nullptr), 256u); // the halftone table
    EXPECT_EQ(bitmap.GetPalette(), palette);

    bitmap.ScanLine(0)[1] = 1;
    bitmap.SetPaletteModified(false);
    const gdi::HPALETTE mine = MakePalette({{10, 20, 30, 0}, {40, 50, 60, 0}});
    bitmap.SetPalette(mine);
    EXPECT_EQ(gdi::GetObjectType(palette), 0u) << "the bitmap owned its old palette";
    EXPECT_EQ(bitmap.GetPalette(), mine);
    EXPECT_TRUE(bitmap.PaletteModified());
    EXPECT_EQ(bitmap.Canvas().Pixel(1, 0), static_cast<TColor>(RGB(40, 50, 60)));
}

class NotABitmap : public TGraphic {
public:
    std::string ClassName() const override { return "NotABitmap"; }
    void Draw(TCanvas&, const TRect&) override {}
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream&) override {}

protected:
    int GetWidth() const override { return 1; }
    int GetHeight() const override { return 1; }
    void DoSetWidth(int) override {}
    void DoSetHeight(int) override {}
    bool GetEmpty() const override { return false; }
};

TEST(Bitmap, AssignMakesAnIndependentCopy) {
    const int live = gdi::LiveObjectCount();
    {
        TBitmap original;
        original.SetPixelFormat(pf8bit);
        original.SetSize(2, 1);
        original.ScanLine(0)[0] = 7;
        original.SetTransparentColor(kRed);
        original.SetTransparent(true);
        TBitmap copy;
        copy.Assign(&original);
        EXPECT_NE(copy.Handle(), original.Handle());
        EXPECT_EQ(copy.PixelFormat(), pf8bit);
        EXPECT_EQ(copy.ScanLine(0)[0], 7);
        EXPECT_TRUE(copy.Transparent());
        EXPECT_EQ(copy.TransparentColor(), kRed);
        copy.ScanLine(0)[0] = 9;
        EXPECT_EQ(original.ScanLine(0)[0], 7);

        copy.Assign(nullptr);
        EXPECT_TRUE(copy.Empty());
        NotABitmap other;
        EXPECT_EQ(RaisedText<EConvertError>([&] { copy.Assign(&other); }),
                  "Cannot assign a NotABitmap to a TBitmap");
        original.GetPalette();
        original.MaskHandle();
    }
    EXPECT_EQ(gdi::LiveObjectCount(), live) << "bitmaps free their pixels, masks and palettes";
}

TEST(Bitmap, TransparentColourMaskAndDrawing) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    Paint(bitmap, {kRed, kGreen, kGreen, kBlue});
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), kGreen); // bottom-left pixel
    const auto mask = gdi::FindObjectAs<gdi::BitmapObject>(bitmap.MaskHandle());
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->Image.IsDeviceMono());
    EXPECT_EQ(mask->Image.Value(0, 0), 0u);
    EXPECT_EQ(mask->Image.Value(1, 0), 1u);
    EXPECT_EQ(mask->Image.Value(0, 1), 1u);

    bitmap.SetTransparentColor(kBlue);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    EXPECT_EQ(gdi::FindObjectAs<gdi::BitmapObject>(bitmap.MaskHandle())->Image.Value(1, 1), 1u);
    bitmap.SetTransparentColor(clDefault);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);

    bitmap.SetTransparent(true);
    TBitmap target;
    target.SetSize(4, 2);
    target.Canvas().Brush().SetColor(clBlack);
    target.Canvas().FillRect(Rect(0, 0, 4, 2));
    target.Canvas().StretchDraw(Rect(0, 0, 4, 2), bitmap);
    EXPECT_EQ(Colors(target),
              (std::vector<TColor>{kRed, kRed, clBlack, clBlack, clBlack, clBlack, kBlue, kBlue}));
}

TEST(Bitmap, AMonochromeBitmapDrawsBlackAndWhiteWhateverTheCanvasColours) {
    const std::uint8_t bits[] = {0b01000000, 0};
    TBitmap mono;
    mono.SetHandle(gdi::CreateBitmap(2, 1, 1, 1, bits));
    TBitmap target;
    target.SetSize(2, 1);
    gdi::SetTextColor(target.Canvas().Handle(), RGB(255, 0, 0));
    target.Canvas().Draw(0, 0, mono);
    EXPECT_EQ(Colors(target), (std::vector<TColor>{clBlack, clWhite}));
    EXPECT_EQ(gdi::GetTextColor(target.Canvas().Handle()), RGB(255, 0, 0));
}

TEST(Bitmap, AMaskDeletedElsewhereIsMadeAgain) {
    TBitmap bitmap;
    bitmap.SetSize(1, 1);
    gdi::DeleteObject(bitmap.MaskHandle());
    EXPECT_EQ(gdi::GetObjectType(bitmap.MaskHandle()), gdi::OBJ_BITMAP);
}

TEST(Bitmap, DrawingOnTheCanvasNotifiesAndDropsTheMask) {
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    int changes = 0;
    bitmap.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &bitmap);
        ++changes;
    };
    const gdi::HBITMAP mask = bitmap.MaskHandle();
    bitmap.Canvas().FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(gdi::GetObjectType(mask), 0u);
    EXPECT_TRUE(bitmap.Modified());
}

TEST(Bitmap, HandlesCanBeTakenOverAndGivenBack) {
    const gdi::HBITMAP foreign = gdi::CreateBitmap(3, 2, 1, 32, nullptr);
    TBitmap bitmap;
    bitmap.SetHandle(foreign);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.PixelFormat(), pfDevice);
    EXPECT_EQ(bitmap.ReleaseHandle(), foreign);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(gdi::GetObjectType(foreign), gdi::OBJ_BITMAP);
    gdi::DeleteObject(foreign);
}

} // namespace
