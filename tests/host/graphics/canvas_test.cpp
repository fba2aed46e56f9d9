#include <gtest/gtest.h>

#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"
#include "host/graphics/device_context.h"

namespace {

using namespace host;

const TColor kRed = static_cast<TColor>(RGB(255, 0, 0));
const TColor kBlue = static_cast<TColor>(RGB(0, 0, 255));

std::vector<TColor> Row(TCanvas& canvas, int y, int width) {
    std::vector<TColor> colors;
    for (int x = 0; x < width; ++x)
        colors.push_back(canvas.Pixel(x, y));
    return colors;
}

TEST(Canvas, FillRectPaintsWithTheBrushAndReportsEveryChange) {
    TBitmap bitmap;
    bitmap.SetSize(3, 1);
    TCanvas& canvas = bitmap.Canvas();
    int changes = 0;
    canvas.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &canvas);
        ++changes;
    };
    canvas.Brush().SetColor(kRed);
    canvas.FillRect(Rect(1, -5, 10, 5)); // clipped to the bitmap
    EXPECT_EQ(Row(canvas, 0, 3), (std::vector<TColor>{clWhite, kRed, kRed}));
    canvas.Brush().SetStyle(bsClear);
    canvas.Brush().SetColor(kBlue);
    canvas.FillRect(Rect(0, 0, 3, 1));
    EXPECT_EQ(Row(canvas, 0, 3), (std::vector<TColor>{clWhite, kRed, kRed}));
    EXPECT_EQ(changes, 2);

    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWindow); // a system colour, resolved when painted
    canvas.FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(canvas.Pixel(0, 0), static_cast<TColor>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(canvas.Pixel(3, 0), -1);
}

TEST(Canvas, CopyRectUsesTheCopyModeAndStretches) {
    TBitmap source;
    source.SetSize(2, 1);
    source.Canvas().SetPixel(0, 0, kRed);
    source.Canvas().SetPixel(1, 0, kBlue);
    TBitmap dest;
    dest.SetSize(4, 1);
    TCanvas& canvas = dest.Canvas();
    canvas.CopyRect(Rect(0, 0, 4, 1), source.Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(Row(canvas, 0, 4), (std::vector<TColor>{kRed, kRed, kBlue, kBlue}));
    canvas.SetCopyMode(cmSrcInvert);
    canvas.CopyRect(Rect(0, 0, 2, 1), source.Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(Row(canvas, 0, 4),
              (std::vector<TColor>{clBlack, static_cast<TColor>(RGB(255, 0, 255)), kBlue, kBlue}));
}

class RecordingGraphic : public TGraphic {
public:
    void Draw(TCanvas& canvas, const TRect& rect) override {
        Canvas = &canvas;
        Drawn = rect;
    }
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream&) override {}
    TCanvas* Canvas = nullptr;
    TRect Drawn;

protected:
    int GetWidth() const override { return 5; }
    int GetHeight() const override { return 4; }
    void DoSetWidth(int) override {}
    void DoSetHeight(int) override {}
    bool GetEmpty() const override { return false; }
};

TEST(Canvas, DrawAndStretchDrawHandTheGraphicItsRectangle) {
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    RecordingGraphic graphic;
    bitmap.Canvas().Draw(2, 3, graphic);
    EXPECT_EQ(graphic.Canvas, &bitmap.Canvas());
    EXPECT_EQ(graphic.Drawn, Rect(2, 3, 7, 7));
    bitmap.Canvas().StretchDraw(Rect(1, 1, 9, 2), graphic);
    EXPECT_EQ(graphic.Drawn, Rect(1, 1, 9, 2));
}

TEST(Canvas, ACanvasOnAForeignContextDrawsThereAndLeavesItAlive) {
    const gdi::HDC dc = gdi::CreateCompatibleDC(0);
    const gdi::HBITMAP bitmap = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
    const gdi::HGDIOBJ previous = gdi::SelectObject(dc, bitmap);
    {
        TCanvas canvas(dc);
        EXPECT_EQ(canvas.Handle(), dc);
        EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 2, 2));
        canvas.Brush().SetColor(kBlue);
        canvas.FillRect(canvas.ClipRect());
        EXPECT_EQ(canvas.Pixel(1, 1), kBlue);
    }
    EXPECT_EQ(gdi::GetObjectType(dc), gdi::OBJ_MEMDC);
    gdi::SelectObject(dc, previous);
    gdi::DeleteObject(bitmap);
    gdi::DeleteDC(dc);

    const gdi::HDC screen = gdi::GetDC(0);
    TCanvas onScreen(screen);
    EXPECT_EQ(onScreen.ClipRect(), Rect(0, 0, 0, 0));
    gdi::ReleaseDC(0, screen);
}

TEST(Canvas, TheBitmapCanvasContextDiesWithItsBitmap) {
    gdi::HDC dc;
    {
        TBitmap bitmap;
        dc = bitmap.Canvas().Handle();
        EXPECT_EQ(gdi::GetObjectType(dc), gdi::OBJ_MEMDC);
    }
    EXPECT_EQ(gdi::GetObjectType(dc), 0u);
}

} // namespace
