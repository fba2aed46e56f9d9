#pragma once
// TGIFImage: the graphic that holds one GIF document — header with the logical screen and the
// global colour table, and the frames in stream order — with the settings that steer how it is
// drawn, animated, reduced and written.
// Reading is in image.cpp; drawing and the painters in gif/model/drawing, writing in
// gif/model/saving, copying in gif/model/copying, the clipboard form in gif/model/clipboard.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gif/base/settings.h"
#include "gif/base/version.h"
#include "gif/base/warning_sink.h"
#include "gif/model/document_lock.h"
#include "gif/model/header.h"
#include "gif/model/image_list.h"
#include "gif/model/optimizing/optimize_options.h"
#include "host/core/colors.h"
#include "host/core/thread_list.h"
#include "host/graphics/graphic.h"

namespace host {
class TBitmap;
} // namespace host

namespace gifimage {

class TGIFPainter;

// Receives the warnings of the reader: who found the problem, its severity (always 1) and the
// catalogue text.
using TGIFWarningEvent =
    std::function<void(host::TObject* sender, std::uint8_t severity, const std::string& message)>;

class TGIFImage : public host::TGraphic, public TGIFWarningSink {
public:
    TGIFImage();
    ~TGIFImage() override;
    std::string ClassName() const override { return "TGIFImage"; }
    host::TGraphicClass ClassType() const override { return host::GraphicClassOf<TGIFImage>(); }

    TGIFImageList& Frames() { return *Frames_; }
    const TGIFImageList& Frames() const { return *Frames_; }
    TGIFHeader& FileHeader() { return *FileHeader_; }
    const TGIFHeader& FileHeader() const { return *FileHeader_; }
    TGIFGlobalColorMap& GlobalColorMap() { return FileHeader_->GlobalColorMap(); }
    const TGIFGlobalColorMap& GlobalColorMap() const { return FileHeader_->GlobalColorMap(); }
    host::TColor BackgroundColor() { return FileHeader_->BackgroundColor(); }

    // Empties the image: painters stopped, frames and global table discarded, screen 0 by 0.
    void ClearAll();

    // The version the file needs: the highest over the frames; none without frames.
    TGIFVersion RequiredVersion() const;
    // What the logical screen descriptor announces: highest table resolution and index bits
    // over the global table and every local table.
    int ColorResolution() const;
    int MaxIndexBits() const;

    // Adds a frame: a graphic is imported into a new frame, a frame object is taken over
    // itself. Returns the frame's index.
    int AddFrame(host::TPersistent* source);

    bool DitheringActive() const;

    // The pixels the frames hold, against the budget MaxImagePixels. A frame reserves its
    // pixels before it allocates them (raising "Image dimensions exceed the image size limit"
    // when they would not fit) and returns them when it lets them go.
    void ReservePixels(std::int64_t count);
    void ReturnPixels(std::int64_t count) { PixelsInUse_ -= count; }
    std::int64_t PixelsInUse() const { return PixelsInUse_; }
    // Whether the bitmaps of all frames (four bytes a pixel) fit the budget too; when they do
    // not, a painter keeps a frame's bitmap only while it paints it.
    bool FrameBitmapsFitBudget() const { return PixelsInUse_ <= MaxImagePixels / 4; }

    // Makes the image smaller to write while it shows exactly the same animation: colour
    // tables sorted, repeated pixels made transparent, transparent borders cropped, and what
    // shows nothing dropped, as options allow. Painters are stopped first; one started
    // meanwhile waits for each pass to end; "Optimizing..." reports progress. No colours are
    // reduced: with OptimizeReduceColors alone the method is only checked ("Invalid reduction
    // method" for reduceCustomPalette). The body lives in gif/model/optimizing/optimize_image.cpp.
    void OptimizeImage(TOptimizeOptions options, TReductionMethod reductionMethod,
                       TDitherMethod ditherMethod, int reductionBitCount);

    // Routes a warning to OnGIFWarning, or drops it when no handler is set.
    void ReportWarning(host::TObject* sender, std::uint8_t severity,
                       const std::string& message) override;

    // The notifications of the image. Raised while the calling thread holds DocumentLock(),
    // they wait until it has let the lock go (see TDocumentLock); a painter thread hands those
    // of its reads to the main thread. The handlers are looked up only where they run, so a
    // program may set them on the main thread while the image animates.
    void Changed(host::TObject* sender) override;
    void Progress(host::TObject* sender, host::TProgressStage stage, std::uint8_t percentDone,
                  bool redrawNow, const host::TRect& r, const std::string& msg);
    // Tells OnChange that the palette was modified, once: only while PaletteModified is still
    // set, which the delivered notification clears.
    void AnnouncePaletteChange(host::TObject* sender);

    // Makes this image a copy of another image (frames, tables, extensions, pixels and the
    // drawing settings), or imports any other graphic as its one frame.
    void Assign(const host::TPersistent* source) override;

    // A bitmap destination gets the whole picture as one bitmap (ImageBitmap); others go to
    // the base, which raises the assignment error.
    void AssignTo(host::TPersistent* dest) const override;

    // The "GIF Image" clipboard form (a complete GIF stream) or the bitmap form. Saving puts
    // the GIF form on the open clipboard and gives the bitmap form back to the caller.
    void LoadFromClipboardFormat(std::uint16_t format, host::win::HANDLE data,
                                 host::gdi::HPALETTE palette) override;
    void SaveToClipboardFormat(std::uint16_t& format, host::win::HANDLE& data,
                               host::gdi::HPALETTE& palette) override;

    // Drawing, on the canvas's thread. rect stands for the whole logical screen. A still
    // picture, or any picture without poAnimate, is drawn at once from its first frame.
    void Draw(host::TCanvas& canvas, const host::TRect& rect) override;
    bool Equals(const host::TGraphic* other) const override { return other == this; }
    void LoadFromStream(host::TStream& stream) override;
    void SaveToStream(host::TStream& stream) override;
    void WriteData(host::TStream& stream) override;
    // The image's palette: the off-screen picture's, the one stored, the browser-safe palette
    // while dithering, the global table's, or the first frame's. Raises "No global or local
    // color table defined" when asked again while it is being resolved: the first frame has
    // no table of its own and the image none either.
    host::gdi::HPALETTE GetPalette() override;
    // Stores (and owns) the palette; an off-screen picture with another palette is dropped.
    void SetPalette(host::gdi::HPALETTE palette) override;

    // Animation (on the main thread). Each painter plays the image onto one canvas and
    // rectangle; the list holds every painter that has not finished, and its lock also guards
    // CurrentPainter, the painter of the last Draw that needed one. The list's lock is held
    // only for a look or a change, never while a painter plays, is waited for or notifies, and
    // never inside DocumentLock().
    host::TThreadList<TGIFPainter*>& PainterList() { return PainterList_; }
    TGIFPainter* CurrentPainter() const { return CurrentPainter_; }
    // Creates and registers a painter for canvas and rect, writing it into slot. A threaded
    // painter is returned suspended; a synchronous one plays to its end at once and the
    // result is null, as it is for an empty image or an empty rectangle.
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

    // Guards the frames, their bitmap caches, the palette and the off-screen picture against
    // the painter threads, which read the frames and build their bitmaps ahead of their turn.
    // The image's own operations take it where they need it; code that works on frames
    // directly while the image animates takes it around that work.
    TDocumentLock& DocumentLock() const { return DocumentLock_; }

    // Copied into every new painter, which fires them with itself as sender.
    host::TNotifyEvent OnAnimationStart;
    host::TNotifyEvent OnFrameBegin;
    host::TNotifyEvent OnFrameEnd;
    host::TNotifyEvent OnAnimationRepeat;
    host::TNotifyEvent OnAnimationEnd;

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

    TGIFPaintOptions PaintOptions() const { return PaintOptions_; }
    // Painter threads read the options while they build frame bitmaps.
    void SetPaintOptions(TGIFPaintOptions options) {
        DocumentLock_.Run([&] { PaintOptions_ = options; });
    }
    TReductionMethod ReductionMethod() const { return ReductionMethod_; }
    void SetReductionMethod(TReductionMethod method) { ReductionMethod_ = method; }
    int ReductionBitCount() const { return ReductionBitCount_; }
    void SetReductionBitCount(int bits) { ReductionBitCount_ = bits; }
    TDitherMethod DitherMethod() const { return DitherMethod_; }
    void SetDitherMethod(TDitherMethod method) { DitherMethod_ = method; }
    // The palette that reduceCustomPalette reduces to. The image keeps a copy of the palette it
    // is given (0: none) and owns it; copying an image copies it with the ReductionMethod.
    host::gdi::HPALETTE ReductionPalette() const { return ReductionPalette_; }
    void SetReductionPalette(host::gdi::HPALETTE palette);
    TGIFEncoding Encoding() const { return Encoding_; }
    void SetEncoding(TGIFEncoding encoding) { Encoding_ = encoding; }
    host::TThreadPriority PainterPriority() const { return PainterPriority_; }
    void SetPainterPriority(host::TThreadPriority priority) { PainterPriority_ = priority; }
    int PlaybackSpeed() const { return PlaybackSpeed_; }
    void SetPlaybackSpeed(int percent) { PlaybackSpeed_ = percent; }
    host::TColor BackgroundFillColor() const { return BackgroundFillColor_; }
    void SetBackgroundFillColor(host::TColor color) { BackgroundFillColor_ = color; }
    host::gdi::HPALETTE ImagePalette() const { return ImagePalette_; }

    TGIFWarningEvent OnGIFWarning;

protected:
    int GetWidth() const override { return FileHeader_->ScreenDescriptor().LogicalWidth; }
    int GetHeight() const override { return FileHeader_->ScreenDescriptor().LogicalHeight; }
    // Raise "Image width/height too small for contained frames" when a frame reaches beyond.
    void DoSetWidth(int value) override;
    void DoSetHeight(int value) override;
    bool GetEmpty() const override { return Frames_->ItemCount() == 0; }

private:
    // Sets the logical screen's width (horizontal) or height; frames must still fit.
    void SetScreenExtent(int value, bool horizontal);
    void CopyImage(const TGIFImage& source);
    void ImportGraphic(const host::TPersistent* source);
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

    // False from the moment the image starts to go. A handler that a synchronous painter runs
    // inside Draw may destroy the image; Draw holds a copy and looks at it before it touches
    // the image again. Main thread.
    std::shared_ptr<bool> Alive_ = std::make_shared<bool>(true);
    bool DrawBusy_ = false;
    bool PaletteQueryBusy_ = false;
    std::unique_ptr<TGIFImageList> Frames_;
    std::unique_ptr<TGIFHeader> FileHeader_;
    host::gdi::HPALETTE ImagePalette_ = 0;
    TGIFPaintOptions PaintOptions_;
    TReductionMethod ReductionMethod_;
    int ReductionBitCount_;
    TDitherMethod DitherMethod_;
    host::gdi::HPALETTE ReductionPalette_ = 0;
    TGIFEncoding Encoding_;
    host::TThreadPriority PainterPriority_;
    int PlaybackSpeed_;
    host::TColor BackgroundFillColor_ = host::clNone;
    host::TThreadList<TGIFPainter*> PainterList_;
    TGIFPainter* CurrentPainter_ = nullptr;
    mutable TDocumentLock DocumentLock_;
    std::unique_ptr<host::TBitmap> OffscreenBitmap_;
    std::atomic<std::int64_t> PixelsInUse_ = 0;
};

} // namespace gifimage
