// The frame's bitmap cache: building it on demand with its progress, and dropping it.

#include <utility>

#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/document.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/frame.h"
#include "gif/raster/dib_writer.h"
#include "gif/raster/frame_mask.h"
#include "host/core/exceptions.h"
#include "host/core/mul_div.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

host::TBitmap* TFrameRendering::FrameBitmap() {
    if (FrameBitmap_ || Frame_.IsEmpty())
        return FrameBitmap_.get();
    RenderingProgress(host::TProgressStage::psStarting, 0, false);
    const TGIFDocument* image = Frame_.OwnerImage();
    const auto finish = [this](bool succeeded) {
        TGIFDocument* owner = Frame_.OwnerImage();
        const bool paletteModified = owner != nullptr && owner->PaletteModified();
        RenderingProgress(host::TProgressStage::psEnding, succeeded ? 100 : 0, paletteModified);
        if (paletteModified)
            owner->AnnouncePaletteChange(&Frame_);
    };
    try {
        FrameBitmap_ = image != nullptr && image->DitheringActive() ? BuildDitheredBitmap()
                                                                    : BuildPlainBitmap();
    } catch (const host::EAbort&) {
        // A progress handler cancelled the building; the next read tries again.
        finish(false);
        return nullptr;
    } catch (...) {
        finish(false);
        throw;
    }
    finish(true);
    return FrameBitmap_.get();
}

TFrameRendering::TFrameRendering(TGIFFrame& frame) : Frame_(frame) {}

TFrameRendering::~TFrameRendering() {
    ReleaseFrameMask();
    SetFramePalette(0);
}

void TFrameRendering::FrameChanged(TFrameChange change) {
    switch (change) {
    case TFrameChange::PixelsChanged:
        ReleaseFrameBitmap();
        ReleaseFrameMask();
        DrawnFromIndices_ = false;
        break;
    case TFrameChange::PaletteChanged:
        SetFramePalette(0);
        break;
    case TFrameChange::Decoded:
        if (BuildBitmapsOnLoad)
            FrameBitmap();
        break;
    }
}

TFrameRendering& RenderingOf(TGIFFrame& frame) {
    if (frame.Observer() == nullptr)
        frame.SetObserver(std::make_unique<TFrameRendering>(frame));
    return static_cast<TFrameRendering&>(*frame.Observer());
}

void TFrameRendering::NewFrameBitmap() {
    ReleaseFrameBitmap();
    FrameBitmap_ = std::make_unique<host::TBitmap>();
}

void TFrameRendering::AdoptFrameBitmap(std::unique_ptr<host::TBitmap> bitmap) {
    FrameBitmap_ = std::move(bitmap);
}

void TFrameRendering::ReleaseFrameBitmap() {
    FrameBitmap_.reset();
}

void TFrameRendering::ReleaseFrameMask() {
    if (FrameMask_ != 0)
        host::gdi::DeleteObject(FrameMask_);
    FrameMask_ = 0;
    MaskPending_ = true;
}

bool TFrameRendering::HasFrameMask() {
    if (MaskPending_ && Frame_.HasTransparency()) {
        ReleaseFrameBitmap();
        FrameBitmap();
    }
    return FrameMask_ != 0;
}

bool TFrameRendering::MaskDue() const {
    return MaskPending_ && Frame_.HasTransparency() && Frame_.ControlExtension() != nullptr;
}

void TFrameRendering::RowProgress(int y, int height) {
    if (y % 32 == 0)
        RenderingProgress(host::TProgressStage::psRunning, host::win::MulDiv(y, 100, height),
                          false);
}

void TFrameRendering::FinishBuild(TDIBWriter& writer, const TFrameMaskBits* mask) {
    writer.Commit();
    if (mask != nullptr)
        FrameMask_ = mask->CreateMask();
    MaskPending_ = false;
}

void TFrameRendering::RenderingProgress(host::TProgressStage stage, int percent, bool redraw) {
    if (TGIFDocument* image = Frame_.OwnerImage())
        image->Progress(&Frame_, stage, static_cast<std::uint8_t>(percent), redraw, host::TRect{},
                        messages::sProgressRendering);
}

} // namespace gifimage
