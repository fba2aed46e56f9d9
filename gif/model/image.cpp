#include "gif/model/image.h"

#include <algorithm>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/sub_image.h"
#include "gif/model/trailer.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/palette.h"

namespace gifimage {

TGIFImage::TGIFImage()
    : Frames_(std::make_unique<TGIFImageList>(this, this)),
      FileHeader_(std::make_unique<TGIFHeader>(this)), PaintOptions_(DefaultPaintOptions),
      ReductionMethod_(DefaultReductionMethod), ReductionBitCount_(DefaultReductionBitCount),
      DitherMethod_(DefaultDitherMethod), Encoding_(DefaultEncoding),
      PainterPriority_(DefaultPainterPriority), PlaybackSpeed_(DefaultPlaybackSpeed) {
    ClearAll();
}

TGIFImage::~TGIFImage() {
    *Alive_ = false;
    StopAllPainters();
    DetachPainters();
    // While the frames go, the header still answers the logical screen size: a frame's reset
    // asks for it.
    ClearAll();
    Frames_.reset();
    FileHeader_.reset();
    if (ImagePalette_ != 0)
        host::gdi::DeleteObject(ImagePalette_);
    SetReductionPalette(0);
}

void TGIFImage::SetReductionPalette(host::gdi::HPALETTE palette) {
    if (palette == ReductionPalette_)
        return;
    const host::gdi::HPALETTE copy = host::CopyPalette(palette);
    if (ReductionPalette_ != 0)
        host::gdi::DeleteObject(ReductionPalette_);
    ReductionPalette_ = copy;
}

void TGIFImage::ClearAll() {
    // Stopped first and outside the lock: waiting for a painter keeps its main-thread calls
    // running, and those take the lock. That also drops the off-screen picture, so the
    // palette goes below without touching the painters again.
    StopAllPainters();
    DocumentLock_.Run([this] {
        Frames_->FreeAll();
        FileHeader_->GlobalColorMap().RemoveAll();
        FileHeader_->ScreenDescriptor().LogicalHeight = 0;
        FileHeader_->ScreenDescriptor().LogicalWidth = 0;
        FileHeader_->PrepareScreenDescriptor();
        SetPalette(0);
    });
}

TGIFVersion TGIFImage::RequiredVersion() const {
    TGIFVersion result = gifVersionNone;
    for (int i = 0; i < Frames_->ItemCount(); ++i) {
        result = std::max(result, Frames_->FrameAt(i)->RequiredVersion());
        if (result >= gifVersion89a)
            break;
    }
    return result;
}

int TGIFImage::ColorResolution() const {
    int result = FileHeader_->GlobalColorResolution();
    for (int i = 0; i < Frames_->ItemCount(); ++i)
        result = std::max(result, Frames_->FrameAt(i)->ColorResolutionBits());
    return result;
}

int TGIFImage::MaxIndexBits() const {
    int result = FileHeader_->GlobalIndexBits();
    for (int i = 0; i < Frames_->ItemCount(); ++i)
        result = std::max(result, Frames_->FrameAt(i)->IndexBits());
    return result;
}

int TGIFImage::AddFrame(host::TPersistent* source) {
    TGIFSubImage* frame = nullptr;
    if (auto* graphic = dynamic_cast<host::TGraphic*>(source)) {
        auto imported = std::make_unique<TGIFSubImage>(this);
        imported->Assign(graphic);
        frame = imported.release();
    } else if (auto* subImage = dynamic_cast<TGIFSubImage*>(source)) {
        frame = subImage;
    } else {
        RaiseGIFError(messages::sUnsupportedClass);
    }
    // The list grows under the painters' eyes: they look at it with the lock held. The current
    // painter plays what was there before and is asked to stop.
    int index = 0;
    DocumentLock_.Run([&] { index = Frames_->Append(frame); });
    ReleaseOffscreenBitmap();
    Changed(this);
    return index;
}

bool TGIFImage::DitheringActive() const {
    return (PaintOptions_ & poDither) != 0 && ((PaintOptions_ & poAutoDither) == 0 || AutoDitherOn);
}

void TGIFImage::ReservePixels(std::int64_t count) {
    if (PixelsInUse_ + count > MaxImagePixels)
        RaiseGIFError(messages::sImageTooLarge);
    PixelsInUse_ += count;
}

void TGIFImage::ReportWarning(host::TObject* sender, std::uint8_t severity,
                              const std::string& message) {
    DocumentLock_.Notify([this, sender, severity, message] {
        if (OnGIFWarning)
            OnGIFWarning(sender, severity, message);
    });
}

void TGIFImage::Changed(host::TObject* sender) {
    DocumentLock_.Notify([this, sender] { TGraphic::Changed(sender); });
}

void TGIFImage::Progress(host::TObject* sender, host::TProgressStage stage,
                         std::uint8_t percentDone, bool redrawNow, const host::TRect& r,
                         const std::string& msg) {
    // Only a frame's bitmap is built with the lock held, and once its progress is delivered
    // the building is over: a handler that cancels it then has nothing left to cancel.
    const bool late = DocumentLock_.HeldByThisThread();
    DocumentLock_.Notify([this, sender, stage, percentDone, redrawNow, r, msg, late] {
        try {
            TGraphic::Progress(sender, stage, percentDone, redrawNow, r, msg);
        } catch (const host::EAbort&) {
            if (!late)
                throw;
        }
    });
}

void TGIFImage::AnnouncePaletteChange(host::TObject* sender) {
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

void TGIFImage::DoSetWidth(int value) {
    SetScreenExtent(value, true);
}

void TGIFImage::DoSetHeight(int value) {
    SetScreenExtent(value, false);
}

void TGIFImage::SetScreenExtent(int value, bool horizontal) {
    for (int i = 0; i < Frames_->ItemCount(); ++i) {
        const TGIFSubImage* frame = Frames_->FrameAt(i);
        const int edge = horizontal ? frame->FrameLeft() + frame->FrameWidth()
                                    : frame->FrameTop() + frame->FrameHeight();
        if (edge > value)
            RaiseGIFError(horizontal ? messages::sBadWidth : messages::sBadHeight);
    }
    if (value == (horizontal ? GetWidth() : GetHeight()))
        return;
    TLogicalScreenDescriptor& screen = FileHeader_->ScreenDescriptor();
    if (horizontal)
        screen.LogicalWidth = static_cast<std::uint16_t>(value);
    else
        screen.LogicalHeight = static_cast<std::uint16_t>(value);
    ReleaseOffscreenBitmap();
    Changed(this);
}

void TGIFImage::WriteData(host::TStream& stream) {
    if (OptimizeOnWriteData)
        OptimizeImage(OptimizeAll, reduceNone, ditherNone, 8);
    TGraphic::WriteData(stream);
}

void TGIFImage::LoadFromStream(host::TStream& stream) {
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
