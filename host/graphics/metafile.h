#pragma once
// TMetafile: a vector picture. Its canvas (TMetafileCanvas) records what is drawn on it — fills,
// lines, rectangles, ellipses, text and bitmaps — and Draw replays the records onto any canvas,
// scaled from the metafile's size to the rectangle given. Pixels that no record reaches keep what
// the canvas had. The records are saved and loaded in the small format of metafile_format.h.

#include <string>
#include <vector>

#include "host/core/colors.h"
#include "host/core/types.h"
#include "host/graphics/graphic.h"
#include "host/graphics/metafile_record.h"

namespace host {

class TBitmap;

class TMetafile : public TGraphic {
public:
    std::string ClassName() const override { return "TMetafile"; }
    TGraphicClass ClassType() const override { return GraphicClassOf<TMetafile>(); }

    void Assign(const TPersistent* source) override;
    void Draw(TCanvas& canvas, const TRect& rect) override;
    // Raises EInvalidGraphic for data that is not a metafile of ours; the metafile keeps what it
    // had.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

    void SetSize(int width, int height);
    const std::vector<TMetafileRecord>& Records() const { return Records_; }
    void AddRecord(TMetafileRecord record);
    void Clear();

protected:
    int GetWidth() const override { return Width_; }
    int GetHeight() const override { return Height_; }
    void DoSetWidth(int value) override { SetSize(value, Height_); }
    void DoSetHeight(int value) override { SetSize(Width_, value); }
    bool GetEmpty() const override { return Width_ == 0 || Height_ == 0; }

private:
    int Width_ = 0;
    int Height_ = 0;
    std::vector<TMetafileRecord> Records_;
};

// Records drawing onto a metafile, in the metafile's own coordinates.
class TMetafileCanvas {
public:
    explicit TMetafileCanvas(TMetafile& metafile) : Metafile_(metafile) {}

    void FillRect(const TRect& rect, TColor color);
    void Line(int x1, int y1, int x2, int y2, TColor color);
    void Rectangle(const TRect& rect, TColor pen, TColor brush);
    void Ellipse(const TRect& rect, TColor pen, TColor brush);
    void TextOut(int x, int y, const std::string& text, TColor color);
    // A copy of the bitmap's picture, at its size or stretched into rect.
    void Draw(int x, int y, const TBitmap& bitmap);
    void StretchDraw(const TRect& rect, const TBitmap& bitmap);

private:
    TMetafile& Metafile_;
};

} // namespace host
