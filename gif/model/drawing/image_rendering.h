#pragma once
// TImageRendering: what drawing keeps beside one document — its painters, the off-screen
// picture of the whole logical screen and the image's palette — and the image's Draw. It is
// the document's observer: edits stop the painters, a changed screen or palette drops what was
// built from it. Its members live in image_drawing.cpp, image_painters.cpp, image_palette.cpp
// and offscreen_bitmap.cpp. Everything here runs on the main thread unless a member says
// otherwise.

#include <memory>

#include "gif/base/settings.h"
#include "gif/model/drawing/index_colors.h"
#include "gif/model/observers.h"
#include "host/core/gdi_objects.h"
#include "host/core/thread_list.h"
#include "host/core/types.h"

namespace host {
class TBitmap;
class TCanvas;
} // namespace host

namespace gifimage {

class TGIFDocument;
class TGIFPainter;

class TImageRendering : public TDocumentObserver {
public:
    explicit TImageRendering(TGIFDocument& document);
    ~TImageRendering() override;
    TImageRendering(const TImageRendering&) = delete;
    TImageRendering& operator=(const TImageRendering&) = delete;

    void DocumentChanged(TDocumentChange change) override;

    // Drawing, on the canvas's thread. rect stands for the whole logical screen. A still
    // picture, or any picture without poAnimate, is drawn at once from its first frame.
    void Draw(host::TCanvas& canvas, const host::TRect& rect);

    // The image's palette: the off-screen picture's, the one stored, the browser-safe palette
    // while dithering, the global table's, or the first frame's. Raises "No global or local
    // color table defined" when asked again while it is being resolved: the first frame has
    // no table of its own and the image none either. Any thread.
    host::gdi::HPALETTE GetPalette();
    // Stores (and owns) the palette; an off-screen picture with another palette is dropped.
    void SetPalette(host::gdi::HPALETTE palette);
    host::gdi::HPALETTE ImagePalette() const { return ImagePalette_; }
    // The device pixels of the indices under the image's palette, for the frames that draw
    // with it; on the thread that draws.
    TIndexColors& PaletteIndexColors() { return PaletteIndexColors_; }

    // Animation. Each painter plays the image onto one canvas and rectangle; the list holds
    // every painter that has not finished, and its lock also guards CurrentPainter, the
    // painter of the last Draw that needed one. The list's lock is held only for a look or a
    // change, never while a painter plays, is waited for or notifies, and never inside
    // DocumentLock().
    host::TThreadList<TGIFPainter*>& PainterList() { return PainterList_; }
    TGIFPainter* CurrentPainter() const { return CurrentPainter_; }
    // Creates and registers a painter for canvas and rect, writing it into slot. A threaded
    // painter is returned suspended; a synchronous one plays to its end at once and the
    // result is null, as it is for an empty image or an empty rectangle; one on the message
    // loop (poMessageLoop, where the host's loop has timers) is returned before its first
    // step, which Launch plays.
    TGIFPainter* StartPainter(TGIFPainter** slot, host::TCanvas& canvas, const host::TRect& rect,
                              TGIFPaintOptions options);
    // Stops the current painter and, when it is threaded, waits until it has finished.
    void StopPainting();
    // Stops every painter of the image and waits for the threaded ones; those that cannot be
    // waited for are abandoned. No threaded painter is listed afterwards.
    void StopAllPainters();
    // Abandons every threaded painter at once: each is stopped, taken off the list and never
    // touches this image again.
    void KillThreadedPainters();

    // The image's own picture of its whole logical screen, made from the first frame on first
    // use; null for an empty image. Its changes are the image's changes.
    host::TBitmap* ImageBitmap();
    host::TBitmap* OffscreenBitmap() const { return OffscreenBitmap_.get(); }
    // Makes an empty off-screen picture of the screen's size when there is none.
    void PrepareOffscreenBitmap();
    // Drops the image's own off-screen picture.
    void ReleaseOffscreenBitmap();
    // Draws bitmap into rect of the canvas: stretched to it, or with poTile repeated at the
    // image's size from rect's top-left corner.
    void TileOrStretch(host::TCanvas& canvas, const host::TRect& rect, host::TBitmap& bitmap);

private:
    void PaintFirstFrame(host::TCanvas& canvas, const host::TRect& rect);
    // GetPalette and SetPalette with DocumentLock() held; StorePalette answers whether the
    // off-screen picture has another palette.
    host::gdi::HPALETTE ResolvePalette();
    bool StorePalette(host::gdi::HPALETTE palette);
    // Draw of an image with more than one frame and poAnimate.
    void DrawAnimated(host::TCanvas& canvas, const host::TRect& rect);
    std::unique_ptr<host::TBitmap> NewOffscreenBitmap();
    // ImageBitmap with DocumentLock() held.
    host::TBitmap* MakeImageBitmap();
    // Lets go of painters still listed once the image goes: they never touch it again.
    void DetachPainters();

    TGIFDocument& Document_;
    // False from the moment the image starts to go. A handler that a synchronous painter runs
    // inside Draw may destroy the image; Draw holds a copy and looks at it before it touches
    // the image again. Main thread.
    std::shared_ptr<bool> Alive_ = std::make_shared<bool>(true);
    bool DrawBusy_ = false;
    bool PaletteQueryBusy_ = false;
    host::gdi::HPALETTE ImagePalette_ = 0;
    TIndexColors PaletteIndexColors_;
    host::TThreadList<TGIFPainter*> PainterList_;
    TGIFPainter* CurrentPainter_ = nullptr;
    std::unique_ptr<host::TBitmap> OffscreenBitmap_;
};

// The document's rendering state, made on first use when the document has no observer yet.
// A TGIFImage gets its own when it is made.
TImageRendering& RenderingOf(TGIFDocument& document);

} // namespace gifimage
