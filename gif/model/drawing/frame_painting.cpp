// Drawing one frame onto a canvas: at its place inside the rectangle that stands for the
// logical screen, stretched to the rectangle's scale or tiled over it, opaque or with its
// transparent pixels left out. On the canvas's thread.

#include "gif/model/document.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/frame.h"
#include "gif/raster/gdi_guards.h"
#include "gif/raster/tile_layout.h"
#include "gif/raster/transparent_blit.h"
#include "host/core/mul_div.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

host::TRect TFrameRendering::ScaleFrameRect(const host::TRect& dest) const {
    const int dw = dest.Width();
    const int dh = dest.Height();
    const TGIFDocument* image = Frame_.OwnerImage();
    // A logical screen of no width or height makes the terms -1 (MulDiv by 0); no error.
    const int lw = image != nullptr ? image->Width() : 0;
    const int lh = image != nullptr ? image->Height() : 0;
    using host::win::MulDiv;
    return {dest.Left + MulDiv(Frame_.FrameLeft(), dw, lw),
            dest.Top + MulDiv(Frame_.FrameTop(), dh, lh),
            dest.Left + MulDiv(Frame_.FrameLeft() + Frame_.FrameWidth(), dw, lw),
            dest.Top + MulDiv(Frame_.FrameTop() + Frame_.FrameHeight(), dh, lh)};
}

void TFrameRendering::PaintFrame(host::TCanvas& canvas, const host::TRect& rect, bool transparent,
                                 bool tile) {
    StretchPaintFrame(canvas, tile ? rect : ScaleFrameRect(rect), transparent, tile);
}

void TFrameRendering::StretchPaintFrame(host::TCanvas& canvas, const host::TRect& rect,
                                        bool transparent, bool tile) {
    // HasFrameMask may build bitmap and mask on the spot; a frame that asks for transparency
    // without a mask (no pixel uses the colour) is drawn opaque.
    const bool masked = transparent && Frame_.HasTransparency() && HasFrameMask();
    if (FrameBitmap() == nullptr)
        return;
    if (masked)
        PaintMasked(canvas, rect, tile);
    else
        PaintOpaque(canvas, rect, tile);
}

// Tiles at the frame's own size, from the frame's offset in steps of the logical screen.
std::vector<host::TRect> TFrameRendering::FrameTiles(const host::TRect& rect) const {
    const TGIFDocument* image = Frame_.OwnerImage();
    const int stepX = image != nullptr ? image->Width() : 0;
    const int stepY = image != nullptr ? image->Height() : 0;
    return TileRects(rect, rect.Left + Frame_.FrameLeft(), rect.Top + Frame_.FrameTop(), stepX,
                     stepY, Frame_.FrameWidth(), Frame_.FrameHeight());
}

void TFrameRendering::PaintMasked(host::TCanvas& canvas, const host::TRect& rect, bool tile) {
    TMemoryContext maskContext(0);
    maskContext.Select(FrameMask_);
    const host::gdi::HDC source = FrameBitmap_->Canvas().Handle();
    const host::gdi::HDC dest = canvas.Handle();
    const int width = Frame_.FrameWidth();
    const int height = Frame_.FrameHeight();
    if (tile) {
        for (const host::TRect& t : FrameTiles(rect))
            TransparentBlit(dest, t.Left, t.Top, width, height, source, 0, 0, width, height,
                            maskContext.Handle(), 0, 0);
    } else {
        TransparentBlit(dest, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0, width,
                        height, maskContext.Handle(), 0, 0);
    }
    canvas.Changed();
}

void TFrameRendering::PaintOpaque(host::TCanvas& canvas, const host::TRect& rect, bool tile) {
    if (!tile) {
        canvas.StretchDraw(rect, *FrameBitmap_);
        return;
    }
    for (const host::TRect& t : FrameTiles(rect))
        canvas.StretchDraw(t, *FrameBitmap_);
}

} // namespace gifimage
