#pragma once
// TGIFDocument: one GIF document as data — header with the logical screen and the global colour
// table, the frames in stream order — with the settings that steer how it is drawn, animated,
// reduced and written, its reader, its warning sink and its lock. It knows nothing of drawing,
// writing, copying, importing or optimising: those services build on it, and TGIFImage (in
// gif/model/facade) puts their member functions where callers look for them. The document
// announces its changes to one observer (see observers.h).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gif/base/settings.h"
#include "gif/base/version.h"
#include "gif/base/warning_sink.h"
#include "gif/model/document_lock.h"
#include "gif/model/frame.h"
#include "gif/model/frame_list.h"
#include "gif/model/header.h"
#include "gif/model/observers.h"
#include "host/core/colors.h"
#include "host/graphics/graphic.h"

namespace gifimage {

class TGIFFrame;

// Receives the warnings of the reader: who found the problem, its severity (always 1) and the
// catalogue text.
using TGIFWarningEvent =
    std::function<void(host::TObject* sender, std::uint8_t severity, const std::string& message)>;

class TGIFDocument : public host::TGraphic,
                     public TGIFWarningSink,
                     public TFrameOwner,
                     public THeaderOwner {
public:
    ~TGIFDocument() override;
    std::string ClassName() const override { return "TGIFDocument"; }

    TGIFFrameList& Frames() { return *Frames_; }
    const TGIFFrameList& Frames() const { return *Frames_; }
    TGIFHeader& FileHeader() { return *FileHeader_; }
    const TGIFHeader& FileHeader() const { return *FileHeader_; }
    TGIFGlobalColorMap& GlobalColorMap() { return FileHeader_->GlobalColorMap(); }
    const TGIFGlobalColorMap& GlobalColorMap() const { return FileHeader_->GlobalColorMap(); }
    host::TColor BackgroundColor() { return FileHeader_->BackgroundColor(); }

    // A new empty document of this document's own class.
    virtual std::unique_ptr<TGIFDocument> NewDocument() const = 0;

    // Empties the image: whatever plays it stopped, frames and global table discarded, screen
    // 0 by 0.
    void ClearAll();

    // The version the file needs: the highest over the frames; none without frames.
    TGIFVersion RequiredVersion() const override;
    // What the logical screen descriptor announces: highest table resolution and index bits
    // over the global table and every local table.
    int ColorResolution() const override;
    int MaxIndexBits() const override;

    // How often the animation repeats: the count of the looping extension in force (0: for
    // ever), -1 without one. SetLoopCount edits that extension, or puts one first on the first
    // frame when there is none; -1 removes it, and the animation plays once. These two live in
    // animation_facts.cpp.
    int LoopCount() const;
    void SetLoopCount(int count);

    // Appends a frame the document takes over; returns its index.
    int AppendFrame(std::unique_ptr<TGIFFrame> frame);

    bool DitheringActive() const;

    // The pixels the frames hold. A frame reserves its pixels before it allocates them and
    // returns them when it lets them go. The budget MaxImagePixels counts only the pixels that
    // a read frame's data cannot reach, which the reader fills: what a bomb of a few bytes is
    // made of, while a long animation whose frames are all data passes whatever its length.
    // Over the budget, "Image dimensions exceed the image size limit" is raised.
    void ReservePixels(std::int64_t count, std::int64_t unreached) override;
    void ReturnPixels(std::int64_t count, std::int64_t unreached) override;
    std::int64_t PixelsInUse() const { return PixelsInUse_; }
    std::int64_t UnreachedPixelsInUse() const { return UnreachedPixelsInUse_; }
    // Whether the bitmaps of all frames (four bytes a pixel) fit the budget too; when they do
    // not, a painter keeps a frame's bitmap only while it paints it.
    bool FrameBitmapsFitBudget() const { return PixelsInUse_ <= MaxImagePixels / 4; }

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

    // Reads a whole GIF stream, replacing what the document held.
    void LoadFromStream(host::TStream& stream) override;

    // Guards the frames, their bitmap caches, the palette and the off-screen picture against
    // the painter threads, which read the frames and build their bitmaps ahead of their turn.
    // The image's own operations and every edit of a frame take it where they need it; a
    // program takes it only around edits that painters must see together.
    TDocumentLock& DocumentLock() const { return DocumentLock_; }

    // The observer of the document's changes (drawing's state of this document), or null.
    TDocumentObserver* Observer() const { return Observer_.get(); }
    void SetObserver(std::unique_ptr<TDocumentObserver> observer) {
        Observer_ = std::move(observer);
    }
    // Tells the observer; the announcements of TDocumentChange.
    void Announce(TDocumentChange change);

    // Copied into every new painter, which fires them with itself as sender.
    host::TNotifyEvent OnAnimationStart;
    host::TNotifyEvent OnFrameBegin;
    host::TNotifyEvent OnFrameEnd;
    host::TNotifyEvent OnAnimationRepeat;
    host::TNotifyEvent OnAnimationEnd;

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
    // With LZW, how far (0 to 200, 0 for exact) a written pixel may lie from its colour so that
    // more pixels go per code (gif/codec/lossy_match.h). Only writing reads it.
    int LossyThreshold() const { return LossyThreshold_; }
    void SetLossyThreshold(int threshold);
    // With exact LZW, whether a frame whose string table fills is written in the fewest bytes
    // that a clear at once, a full table kept to the end and a full table kept while it pays
    // give (gif/codec/lzw_encoder.h), rather than cleared at once, as other encoders write it.
    // Level 3 of the optimiser sets it. Only writing reads it.
    bool SmallestCodes() const { return SmallestCodes_; }
    void SetSmallestCodes(bool smallest) { SmallestCodes_ = smallest; }
    host::TThreadPriority PainterPriority() const { return PainterPriority_; }
    void SetPainterPriority(host::TThreadPriority priority) { PainterPriority_ = priority; }
    int PlaybackSpeed() const { return PlaybackSpeed_; }
    void SetPlaybackSpeed(int percent) { PlaybackSpeed_ = percent; }
    // How many threads reading and writing the image's frames may use: 1 reads and writes them
    // one after another on the calling thread, 0 (the default) as many as the machine has cores
    // (see AutomaticThreadCount). Either way an image of fewer than MinThreadedPixels pixels is
    // read and written on the calling thread alone, and the result is the same: the same
    // frames, warnings, errors and progress, the same bytes written. Below 0 raises
    // "Invalid thread count".
    int ThreadCount() const { return ThreadCount_; }
    void SetThreadCount(int count);
    host::TColor BackgroundFillColor() const { return BackgroundFillColor_; }
    void SetBackgroundFillColor(host::TColor color) { BackgroundFillColor_ = color; }

    TGIFWarningEvent OnGIFWarning;

    // What the frames ask of their document.
    int ScreenWidth() const override { return GetWidth(); }
    int ScreenHeight() const override { return GetHeight(); }
    void SetScreenWidth(int value) override { SetWidth(value); }
    void SetScreenHeight(int value) override { SetHeight(value); }
    TGIFColorMap& GlobalTable() override { return GlobalColorMap(); }
    TGIFWarningSink* FrameWarnings() override { return this; }
    void FrameDestroyed(const TGIFFrame* frame) override;
    void FrameRead(host::TObject* sender, int percent) override;
    // ThreadCount, with 0 resolved to the machine's.
    int CodingThreads() const override;

    // What the global table asks of its user: the frames without a table of their own, the
    // background colour and the colours of plain text all index it.
    void CountTableUsage(TColorUsage& usage, int entryCount) const override;
    void RemapTableUsage(const TColorRemap& map) override;
    void TableColorsChanged() override { Announce(TDocumentChange::PaletteChanged); }
    bool TableSortable() const override { return Frames_->ItemCount() > 0; }
    void EditTable(const std::function<void()>& edit) override { DocumentLock_.Run(edit); }
    void EditScreen(const std::function<void()>& edit) override { DocumentLock_.Run(edit); }
    TGIFWarningSink* TableWarnings() const override { return const_cast<TGIFDocument*>(this); }
    // Renumbers only what points into the global table from outside the pixels: the
    // background index and the text colours. A background index beyond the table stands for
    // entry 0, which it shows.
    void RemapBackgroundAndText(const TColorRemap& map);

protected:
    // makeFrames makes the list of the document's own frame class for the new document.
    using TFrameListMaker = std::unique_ptr<TGIFFrameList> (*)(TGIFDocument* document);
    explicit TGIFDocument(TFrameListMaker makeFrames);

    int GetWidth() const override { return FileHeader_->ScreenDescriptor().LogicalWidth; }
    int GetHeight() const override { return FileHeader_->ScreenDescriptor().LogicalHeight; }
    // Raise "Image width/height too small for contained frames" when a frame reaches beyond.
    void DoSetWidth(int value) override;
    void DoSetHeight(int value) override;
    bool GetEmpty() const override { return Frames_->ItemCount() == 0; }

    // Announces Destroying once; the class that derives calls it first in its destructor, so
    // that the observer stops its painters while the whole object still stands.
    void AnnounceDestruction();

private:
    // Sets the logical screen's width (horizontal) or height; frames must still fit.
    void SetScreenExtent(int value, bool horizontal);

    bool Destroying_ = false;
    // First: the parts below take it from their construction to their destruction.
    mutable TDocumentLock DocumentLock_;
    std::unique_ptr<TGIFFrameList> Frames_;
    std::unique_ptr<TGIFHeader> FileHeader_;
    TGIFPaintOptions PaintOptions_;
    TReductionMethod ReductionMethod_;
    int ReductionBitCount_;
    TDitherMethod DitherMethod_;
    host::gdi::HPALETTE ReductionPalette_ = 0;
    TGIFEncoding Encoding_;
    int LossyThreshold_ = 0;
    bool SmallestCodes_ = false;
    host::TThreadPriority PainterPriority_;
    int PlaybackSpeed_;
    int ThreadCount_;
    host::TColor BackgroundFillColor_ = host::clNone;
    std::atomic<std::int64_t> PixelsInUse_ = 0;
    std::int64_t UnreachedPixelsInUse_ = 0;
    std::unique_ptr<TDocumentObserver> Observer_;
};

} // namespace gifimage
