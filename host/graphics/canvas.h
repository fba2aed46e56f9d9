#pragma once
// TCanvas: drawing onto one drawing context with the component library's tools: the brush, the
// copy mode of CopyRect, drawing graphics at their size or stretched, and a change notification
// after every drawing operation. A canvas made for a context does not own it; canvases of
// bitmaps own theirs (see bitmap.h). All drawing runs on the thread that owns the canvas, the
// main thread for canvases on screen.

#include "host/core/colors.h"
#include "host/core/gdi_objects.h"
#include "host/core/object.h"
#include "host/core/types.h"
#include "host/graphics/graphic.h"
#include "host/graphics/raster_ops.h"

namespace host {

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

// The colour and style that FillRect paints with. Its drawing object is made on first use and
// remade after a change.
class TBrush : public TPersistent {
public:
    TBrush() = default;
    ~TBrush() override;
    std::string ClassName() const override { return "TBrush"; }
    void Assign(const TPersistent* source) override;

    TColor Color() const { return Color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return Style_; }
    void SetStyle(TBrushStyle style);
    gdi::HBRUSH Handle();

    TNotifyEvent OnChange;

private:
    void Changed();
    TColor Color_ = clWhite;
    TBrushStyle Style_ = bsSolid;
    gdi::HBRUSH Handle_ = 0;
};

using TCopyMode = gdi::DWORD;
inline constexpr TCopyMode cmSrcCopy = gdi::SRCCOPY;
inline constexpr TCopyMode cmSrcAnd = gdi::SRCAND;
inline constexpr TCopyMode cmSrcPaint = gdi::SRCPAINT;
inline constexpr TCopyMode cmSrcInvert = gdi::SRCINVERT;
inline constexpr TCopyMode cmNotSrcCopy = gdi::NOTSRCCOPY;

class TCanvas : public TPersistent {
public:
    TCanvas() = default;
    explicit TCanvas(gdi::HDC dc) : Handle_(dc) {}
    std::string ClassName() const override { return "TCanvas"; }

    gdi::HDC Handle();
    void SetHandle(gdi::HDC dc) { Handle_ = dc; }

    // The area that drawing reaches: the whole bitmap of the context; empty without one.
    TRect ClipRect();

    TCopyMode CopyMode() const { return CopyMode_; }
    void SetCopyMode(TCopyMode mode) { CopyMode_ = mode; }
    TBrush& Brush() { return Brush_; }

    // Copies source of canvas into dest (stretched when the sizes differ) with CopyMode.
    void CopyRect(const TRect& dest, TCanvas& canvas, const TRect& source);
    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const TRect& rect, TGraphic& graphic);
    // Paints the rectangle with the brush; a clear brush paints nothing.
    void FillRect(const TRect& rect);

    // The colour of a pixel; -1 outside the bitmap.
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // Called after every drawing operation; tells OnChange.
    virtual void Changed();
    TNotifyEvent OnChange;

protected:
    // Called when Handle is asked for while none is set: canvases that make their own context
    // make it here.
    virtual void CreateHandle() {}

private:
    gdi::HDC Handle_ = 0;
    TCopyMode CopyMode_ = cmSrcCopy;
    TBrush Brush_;
};

} // namespace host
