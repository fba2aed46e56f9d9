#include "gif/model/document.h"

#include <algorithm>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/color_usage.h"
#include "gif/model/frame.h"
#include "gif/model/text_extension.h"
#include "gif/model/trailer.h"
#include "host/core/exceptions.h"
#include "host/graphics/palette.h"

namespace gifimage {

TGIFDocument::TGIFDocument(TFrameListMaker makeFrames)
    : Frames_(makeFrames(this)), FileHeader_(std::make_unique<TGIFHeader>(this, this, this)),
      PaintOptions_(DefaultPaintOptions), ReductionMethod_(DefaultReductionMethod),
      ReductionBitCount_(DefaultReductionBitCount), DitherMethod_(DefaultDitherMethod),
      Encoding_(DefaultEncoding), PainterPriority_(DefaultPainterPriority),
      PlaybackSpeed_(DefaultPlaybackSpeed), ThreadCount_(DefaultThreadCount) {
    ClearAll();
}

TGIFDocument::~TGIFDocument() {
    AnnounceDestruction();
    // While the frames go, the header still answers the logical screen size: a frame's reset
    // asks for it.
    ClearAll();
    Frames_.reset();
    FileHeader_.reset();
    Observer_.reset();
    SetReductionPalette(0);
}

TDocumentLock* LockOf(const TGIFDocument* document) {
    return document != nullptr ? &document->DocumentLock() : nullptr;
}

void TGIFDocument::AnnounceDestruction() {
    if (Destroying_)
        return;
    Destroying_ = true;
    Announce(TDocumentChange::Destroying);
}

void TGIFDocument::Announce(TDocumentChange change) {
    if (Observer_)
        Observer_->DocumentChanged(change);
}

void TGIFDocument::SetReductionPalette(host::gdi::HPALETTE palette) {
    if (palette == ReductionPalette_)
        return;
    const host::gdi::HPALETTE copy = host::CopyPalette(palette);
    if (ReductionPalette_ != 0)
        host::gdi::DeleteObject(ReductionPalette_);
    ReductionPalette_ = copy;
}

void TGIFDocument::ClearAll() {
    // Announced first and outside the lock: waiting for a painter keeps its main-thread calls
    // running, and those take the lock. That also drops the off-screen picture, so the
    // palette goes below without touching the painters again.
    Announce(TDocumentChange::FramesEditing);
    DocumentLock_.Run([this] {
        Frames_->FreeAll();
        FileHeader_->GlobalColorMap().RemoveAll();
        FileHeader_->EditableScreen().LogicalHeight = 0;
        FileHeader_->EditableScreen().LogicalWidth = 0;
        FileHeader_->PrepareScreenDescriptor();
        Announce(TDocumentChange::PaletteChanged);
    });
}

TGIFVersion TGIFDocument::RequiredVersion() const {
    TGIFVersion result = gifVersionNone;
    for (int i = 0; i < Frames_->ItemCount(); ++i) {
        result = std::max(result, Frames_->FrameAt(i)->RequiredVersion());
        if (result >= gifVersion89a)
            break;
    }
    return result;
}

int TGIFDocument::ColorResolution() const {
    int result = FileHeader_->GlobalColorResolution();
    for (int i = 0; i < Frames_->ItemCount(); ++i)
        result = std::max(result, Frames_->FrameAt(i)->ColorResolutionBits());
    return result;
}

int TGIFDocument::MaxIndexBits() const {
    int result = FileHeader_->GlobalIndexBits();
    for (int i = 0; i < Frames_->ItemCount(); ++i)
        result = std::max(result, Frames_->FrameAt(i)->IndexBits());
    return result;
}

int TGIFDocument::AppendFrame(std::unique_ptr<TGIFFrame> frame) {
    // The list grows under the painters' eyes: they look at it with the lock held. The current
    // painter plays what was there before and is asked to stop.
    int index = 0;
    DocumentLock_.Run([&] { index = Frames_->Append(std::move(frame)); });
    Announce(TDocumentChange::ScreenChanged);
    Changed(this);
    return index;
}

void TGIFDocument::FrameDestroyed(const TGIFFrame* frame) {
    // While the document itself goes, its list is already empty or gone.
    if (Frames_)
        Frames_->Detach(frame);
}

void TGIFDocument::FrameRead(host::TObject* sender, int percent) {
    Progress(sender, host::TProgressStage::psRunning, static_cast<std::uint8_t>(percent),
             BuildBitmapsOnLoad, host::TRect{}, messages::sProgressLoading);
}

namespace {

// Plain text is drawn in colours of the global table, whatever table its frame uses.
template <typename Visit> void ForEachTextExtension(const TGIFFrameList& frames, Visit visit) {
    for (int i = 0; i < frames.ItemCount(); ++i) {
        const TGIFExtensionList& extensions = frames.FrameAt(i)->Extensions();
        for (int k = 0; k < extensions.ItemCount(); ++k)
            if (auto* text = dynamic_cast<TGIFTextExtension*>(extensions.ExtensionAt(k)))
                visit(*text);
    }
}

// The entry the background colour comes from: an index beyond the table shows entry 0.
std::uint8_t BackgroundEntry(const TGIFHeader& header, int entryCount) {
    const std::uint8_t index = header.ScreenDescriptor().BackgroundIndex;
    return index < entryCount ? index : 0;
}

} // namespace

void TGIFDocument::CountTableUsage(TColorUsage& usage, int entryCount) const {
    const TGIFColorMap* global = &FileHeader_->GlobalColorMap();
    for (int i = 0; i < Frames_->ItemCount(); ++i) {
        const TGIFFrame* frame = Frames_->FrameAt(i);
        if (&frame->EffectiveColorMap() == global)
            frame->CountTableUsage(usage, entryCount);
    }
    // Restored areas show the background colour, and the text its own two colours.
    CountIndexUsage(usage, BackgroundEntry(*FileHeader_, entryCount), entryCount);
    ForEachTextExtension(*Frames_, [&](TGIFTextExtension& text) {
        CountIndexUsage(usage, text.Header().TextFGColorIndex, entryCount);
        CountIndexUsage(usage, text.Header().TextBGColorIndex, entryCount);
    });
}

void TGIFDocument::RemapTableUsage(const TColorRemap& map) {
    const TGIFColorMap* global = &FileHeader_->GlobalColorMap();
    for (int i = 0; i < Frames_->ItemCount(); ++i) {
        TGIFFrame* frame = Frames_->FrameAt(i);
        if (&frame->EffectiveColorMap() == global)
            frame->RemapTableUsage(map);
    }
    RemapBackgroundAndText(map);
}

void TGIFDocument::RemapBackgroundAndText(const TColorRemap& map) {
    TLogicalScreenDescriptor& screen = FileHeader_->EditableScreen();
    screen.BackgroundIndex = map[BackgroundEntry(*FileHeader_, GlobalColorMap().EntryCount())];
    ForEachTextExtension(*Frames_, [&](TGIFTextExtension& text) {
        text.Header().TextFGColorIndex = map[text.Header().TextFGColorIndex];
        text.Header().TextBGColorIndex = map[text.Header().TextBGColorIndex];
    });
}

bool TGIFDocument::DitheringActive() const {
    return (PaintOptions_ & poDither) != 0 && ((PaintOptions_ & poAutoDither) == 0 || AutoDitherOn);
}

void TGIFDocument::ReservePixels(std::int64_t count, std::int64_t unreached) {
    if (UnreachedPixelsInUse_ + unreached > MaxImagePixels)
        RaiseGIFError(messages::sImageTooLarge);
    UnreachedPixelsInUse_ += unreached;
    PixelsInUse_ += count;
}

void TGIFDocument::ReturnPixels(std::int64_t count, std::int64_t unreached) {
    UnreachedPixelsInUse_ -= unreached;
    PixelsInUse_ -= count;
}

void TGIFDocument::ReportWarning(host::TObject* sender, std::uint8_t severity,
                                 const std::string& message) {
    DocumentLock_.Notify([this, sender, severity, message] {
        if (OnGIFWarning)
            OnGIFWarning(sender, severity, message);
    });
}

void TGIFDocument::Changed(host::TObject* sender) {
    DocumentLock_.Notify([this, sender] { TGraphic::Changed(sender); });
}

void TGIFDocument::Progress(host::TObject* sender, host::TProgressStage stage,
                            std::uint8_t percentDone, bool redrawNow, const host::TRect& r,
                            const std::string& msg) {
    // Only a frame's bitmap is built with the lock held, and once its progress is delivered
    // the building is over: a handler that cancels it then has nothing left to cancel.
    if (!DocumentLock_.HeldByThisThread()) {
        // Delivered at once, as the lock would: the reader reports every frame this way, and
        // keeping the call for later would cost it an allocation each time.
        TGraphic::Progress(sender, stage, percentDone, redrawNow, r, msg);
        return;
    }
    DocumentLock_.Notify([this, sender, stage, percentDone, redrawNow, r, msg] {
        try {
            TGraphic::Progress(sender, stage, percentDone, redrawNow, r, msg);
        } catch (const host::EAbort&) {
            // Too late to cancel: the building it reports on is over.
        }
    });
}

void TGIFDocument::AnnouncePaletteChange(host::TObject* sender) {
    DocumentLock_.Notify([this, sender] {
        // Several frames built after one palette change would each announce it again.
        bool due = false;
        DocumentLock_.Run([&] { due = PaletteModified(); });
        if (!due)
            return;
        TGraphic::Changed(sender);
        DocumentLock_.Run([this] { SetPaletteModified(false); });
    });
}

void TGIFDocument::SetThreadCount(int count) {
    if (count < 0)
        RaiseGIFError(messages::sBadThreadCount);
    ThreadCount_ = count;
}

int TGIFDocument::CodingThreads() const {
    return ThreadCount_ > 0 ? ThreadCount_ : AutomaticThreadCount();
}

void TGIFDocument::SetLossyThreshold(int threshold) {
    if (threshold < 0 || threshold > 200)
        RaiseGIFError(messages::sBadLossyThreshold);
    LossyThreshold_ = threshold;
}

void TGIFDocument::DoSetWidth(int value) {
    SetScreenExtent(value, true);
}

void TGIFDocument::DoSetHeight(int value) {
    SetScreenExtent(value, false);
}

void TGIFDocument::SetScreenExtent(int value, bool horizontal) {
    for (int i = 0; i < Frames_->ItemCount(); ++i) {
        const TGIFFrame* frame = Frames_->FrameAt(i);
        const int edge = horizontal ? frame->FrameLeft() + frame->FrameWidth()
                                    : frame->FrameTop() + frame->FrameHeight();
        if (edge > value)
            RaiseGIFError(horizontal ? messages::sBadWidth : messages::sBadHeight);
    }
    if (value == (horizontal ? GetWidth() : GetHeight()))
        return;
    TLogicalScreenDescriptor& screen = FileHeader_->EditableScreen();
    DocumentLock_.Run([&] {
        if (horizontal)
            screen.LogicalWidth = static_cast<std::uint16_t>(value);
        else
            screen.LogicalHeight = static_cast<std::uint16_t>(value);
    });
    Announce(TDocumentChange::ScreenChanged);
    Changed(this);
}

void TGIFDocument::LoadFromStream(host::TStream& stream) {
    const host::TRect none{};
    Progress(this, host::TProgressStage::psStarting, 0, false, none, messages::sProgressLoading);
    try {
        ClearAll();
        const std::int64_t start = stream.Position();
        try {
            FileHeader_->LoadFromStream(stream);
            Frames_->LoadFromStream(stream, this);
            TGIFTrailer(this, this).LoadFromStream(stream);
        } catch (...) {
            stream.SetPosition(start);
            throw;
        }
    } catch (...) {
        Progress(this, host::TProgressStage::psEnding, 0, true, none, messages::sProgressLoading);
        throw;
    }
    Progress(this, host::TProgressStage::psEnding, 100, true, none, messages::sProgressLoading);
}

} // namespace gifimage
