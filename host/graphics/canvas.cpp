#include "host/graphics/canvas.h"

#include "host/graphics/blit.h"
#include "host/graphics/brush.h"
#include "host/graphics/device_context.h"
#include "host/graphics/stock_objects.h"

namespace host {

TBrush::~TBrush() {
    if (Handle_ != 0)
        gdi::DeleteObject(Handle_);
}

void TBrush::Assign(const TPersistent* source) {
    if (const auto* brush = dynamic_cast<const TBrush*>(source)) {
        Color_ = brush->Color_;
        Style_ = brush->Style_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TBrush::SetColor(TColor color) {
    if (color == Color_)
        return;
    Color_ = color;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == Style_)
        return;
    Style_ = style;
    Changed();
}

gdi::HBRUSH TBrush::Handle() {
    if (Handle_ == 0)
        Handle_ = Style_ == bsClear
                      ? gdi::GetStockObject(gdi::NULL_BRUSH)
                      : gdi::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color_)));
    return Handle_;
}

void TBrush::Changed() {
    if (Handle_ != 0)
        gdi::DeleteObject(Handle_); // stock brushes survive this
    Handle_ = 0;
    if (OnChange)
        OnChange(this);
}

gdi::HDC TCanvas::Handle() {
    if (Handle_ == 0)
        CreateHandle();
    return Handle_;
}

TRect TCanvas::ClipRect() {
    const auto context = gdi::FindObjectAs<gdi::DeviceContext>(Handle());
    if (!context || !context->Bitmap || context->Bitmap->ReadOnly)
        return {};
    return Rect(0, 0, context->Bitmap->Image.Width(), context->Bitmap->Image.Height());
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& canvas, const TRect& source) {
    gdi::StretchBlt(Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), canvas.Handle(),
                    source.Left, source.Top, source.Width(), source.Height(), CopyMode_);
    Changed();
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
    if (graphic.Empty())
        return;
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic) {
    graphic.Draw(*this, rect);
    Changed();
}

void TCanvas::FillRect(const TRect& rect) {
    gdi::FillRect(Handle(), rect, Brush_.Handle());
    Changed();
}

TColor TCanvas::Pixel(int x, int y) {
    const COLORREF color = gdi::GetPixel(Handle(), x, y);
    return color == gdi::CLR_INVALID ? -1 : static_cast<TColor>(color);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    gdi::SetPixel(Handle(), x, y, static_cast<COLORREF>(ColorToRGB(color)));
    Changed();
}

void TCanvas::Changed() {
    if (OnChange)
        OnChange(this);
}

} // namespace host
