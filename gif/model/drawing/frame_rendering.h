#pragma once
// TFrameRendering: what drawing keeps beside one frame — its bitmap, its transparency mask and
// the palette the bitmap is built with — and the painting of the frame onto a canvas. It is the
// frame's observer: changed pixels or colours drop what was built from them. Its members live
// in frame_bitmap.cpp, plain_frame_bitmap.cpp, dithered_frame_bitmap.cpp, frame_palette.cpp,
// frame_painting.cpp and frame_index_painting.cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include "gif/model/drawing/index_colors.h"
#include "gif/model/observers.h"
#include "host/core/gdi_objects.h"
#include "host/core/types.h"
#include "host/graphics/graphic.h"

namespace host {
class TBitmap;
class TCanvas;
namespace gdi {
class Surface;
} // namespace gdi
} // namespace host

namespace gifimage {

class TDIBWriter;
class TFrameMaskBits;
class TGIFFrame;
class TIndexScreen;

class TFrameRendering : public TFrameObserver {
public:
    explicit TFrameRendering(TGIFFrame& frame);
    ~TFrameRendering() override;
    TFrameRendering(const TFrameRendering&) = delete;
    TFrameRendering& operator=(const TFrameRendering&) = delete;

    void FrameChanged(TFrameChange change) override;

    // The frame's bitmap: 8 bits per pixel with a 256-entry colour table from FramePalette,
    // the frame's own indices (or, while the image dithers, browser-safe ones). Built on first
    // use, together with the mask when one is due; null for an empty frame, and when a
    // progress handler cancelled the building with EAbort (the next read tries again).
    host::TBitmap* FrameBitmap();
    bool HasFrameBitmap() const { return FrameBitmap_ != nullptr; }
    // The bitmap as it is, without building it.
    host::TBitmap* CachedFrameBitmap() const { return FrameBitmap_.get(); }
    // Replaces the bitmap with a new empty one, for a picture that is assigned to the frame.
    void NewFrameBitmap();
    // Takes over a bitmap made elsewhere (an imported picture) as the frame's bitmap.
    void AdoptFrameBitmap(std::unique_ptr<host::TBitmap> bitmap);
    void ReleaseFrameBitmap();
    // Monochrome, the frame's size, 1 where a pixel has the transparent index; exists only
    // when some pixel is transparent.
    host::gdi::HBITMAP FrameMask() const { return FrameMask_; }
    bool MaskPending() const { return MaskPending_; }
    // Whether the frame has a mask, building bitmap and mask first when the mask is pending.
    bool HasFrameMask();
    void ReleaseFrameMask();
    // The palette the bitmap is built with: the bitmap's own, the one stored, the browser-safe
    // palette while the image dithers, the image's palette for a frame without a local table,
    // or the local table's. Owned by whichever object stores it.
    host::gdi::HPALETTE FramePalette();
    // Stores (and owns) the palette; a bitmap built with another palette is dropped, and a
    // picture made with another one (that bitmap, or the frame drawn from its indices) marks
    // the image's palette modified and tells the image.
    void SetFramePalette(host::gdi::HPALETTE palette);

    // Drawing on the canvas's thread. rect stands for the image's whole logical screen: the
    // frame goes to its place inside it, stretched to its scale, or tiled over it at its own
    // size. With transparent, pixels of the transparent colour leave the canvas as it was.
    void PaintFrame(host::TCanvas& canvas, const host::TRect& rect, bool transparent, bool tile);
    // Draws the bitmap into rect itself (or tiles it over rect from the frame's offset).
    void StretchPaintFrame(host::TCanvas& canvas, const host::TRect& rect, bool transparent,
                           bool tile);
    // Drawing for a painter, as PaintFrame draws. pixels are the canvas's 32-bit pixels
    // (host::gdi::DrawingSurface32 of its handle), null when it has none. A frame that draws
    // from its indices (see DrawsFromIndices) onto such pixels goes straight from them through
    // its palette's colours, its transparent index left out, and nothing is built for it; any
    // other frame is drawn through its bitmap.
    void PlayFrame(host::TCanvas& canvas, host::gdi::Surface* pixels, const host::TRect& rect,
                   bool transparent, bool tile);
    // Whether PlayFrame can do without the bitmap: no bitmap is made yet (a bitmap made or
    // adopted is what gets drawn), the frame has its pixels and is drawn at its own size (not
    // tiled, rect as large as the logical screen), and the image does not dither.
    bool DrawsFromIndices(const host::TRect& rect, bool tile) const;
    // For a painter that waits for the frame's turn: builds the bitmap now unless PlayFrame
    // will do without it.
    void PrepareToPlay(const host::TRect& rect, bool tile);
    // For a painter that composes in indices (see index_screen.h): the frame's indices onto
    // screen, which stands for the logical screen; with transparent, its transparent index left
    // out. Only for a frame that DrawsFromIndices at the screen's size. Answers the area that
    // changed.
    host::TRect ComposeIndices(TIndexScreen& screen, bool transparent);
    // The device pixel of each index under palette (FramePalette), black past its entries.
    const std::uint32_t* IndexColors(host::gdi::HPALETTE palette);
    // The frame's bounds mapped from the logical screen into dest.
    host::TRect ScaleFrameRect(const host::TRect& dest) const;
    // Where a tiled frame goes over rect: at its own size, from its offset, at every multiple
    // of the logical screen that starts inside rect.
    std::vector<host::TRect> FrameTiles(const host::TRect& rect) const;

private:
    // The two ways of building the bitmap: the frame's own colours, or dithered to the
    // browser-safe palette.
    std::unique_ptr<host::TBitmap> BuildPlainBitmap();
    std::unique_ptr<host::TBitmap> BuildDitheredBitmap();
    bool MaskDue() const;
    void RenderingProgress(host::TProgressStage stage, int percent, bool redraw);
    // Both routes: the running notification every 32 rows, so that it costs nothing next to
    // the rows; and the end of a build that got through, which loads the bitmap and takes the
    // mask (a build that fails leaves the mask due).
    void RowProgress(int y, int height);
    void FinishBuild(TDIBWriter& writer, const TFrameMaskBits* mask);
    // SetFramePalette with the image's DocumentLock() held.
    void StoreFramePalette(host::gdi::HPALETTE palette);
    void PaintMasked(host::TCanvas& canvas, const host::TRect& rect, bool tile);
    void PaintOpaque(host::TCanvas& canvas, const host::TRect& rect, bool tile);
    // The indices of the frame at place onto dest, the 32-bit pixels of canvas.
    void PaintFromIndices(host::TCanvas& canvas, host::gdi::Surface& dest, const host::TRect& place,
                          bool transparent);
    // The index its drawing leaves out: the transparent index of a frame that masks it, -1
    // when no pixel is left out.
    int TransparentIndexFor(bool transparent) const;
    // Notes the palette the frame's picture now shows, as a build would.
    void DrawnFromIndices(host::gdi::HPALETTE palette);

    TGIFFrame& Frame_;
    std::unique_ptr<host::TBitmap> FrameBitmap_;
    host::gdi::HBITMAP FrameMask_ = 0;
    bool MaskPending_ = true;
    host::gdi::HPALETTE FramePalette_ = 0;
    // The colours of the frame's own palette; a frame with the image's palette uses the
    // image's.
    TIndexColors IndexColors_;
    // The palette the frame was last drawn from its indices with, as a bitmap keeps the one it
    // was built with: storing another palette changes the picture.
    bool DrawnFromIndices_ = false;
    host::gdi::HPALETTE DrawnPalette_ = 0;
};

// The frame's rendering state, made on first use when the frame has no observer yet. The
// frames of a TGIFImage get theirs when they are made.
TFrameRendering& RenderingOf(TGIFFrame& frame);

} // namespace gifimage
