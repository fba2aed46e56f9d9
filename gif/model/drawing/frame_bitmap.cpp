// The frame's bitmap cache: building it on demand with its progress, and dropping it.

#include <utility>

#include "gif/base/messages.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "gif/raster/dib_writer.h"
#include "gif/raster/frame_mask.h"
#include "host/core/exceptions.h"
#include "host/core/mul_div.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

host::TBitmap* TGIFSubImage::FrameBitmap() {
    if (FrameBitmap_ || IsEmpty())
        return FrameBitmap_.get();
    RenderingProgress(host::TProgressStage::psStarting, 0, false);
    const TGIFImage* image = OwnerImage();
    const auto finish = [this](bool succeeded) {
        TGIFImage* owner = OwnerImage();
        const bool paletteModified = owner != nullptr && owner->PaletteModified();
        RenderingProgress(host::TProgressStage::psEnding, succeeded ? 100 : 0, paletteModified);
        if (paletteModified)
            owner->AnnouncePaletteChange(this);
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

void TGIFSubImage::NewFrameBitmap() {
    ReleaseFrameBitmap();
    FrameBitmap_ = std::make_unique<host::TBitmap>();
}

void TGIFSubImage::ReleaseFrameBitmap() {
    FrameBitmap_.reset();
}

bool TGIFSubImage::HasFrameMask() {
    if (MaskPending_ && HasTransparency_) {
        ReleaseFrameBitmap();
        FrameBitmap();
    }
    return FrameMask_ != 0;
}

bool TGIFSubImage::MaskDue() const {
    return MaskPending_ && HasTransparency_ && ControlExtension_ != nullptr;
}

void TGIFSubImage::RowProgress(int y, int height) {
    if (y % 32 == 0)
        RenderingProgress(host::TProgressStage::psRunning, host::win::MulDiv(y, 100, height),
                          false);
}

void TGIFSubImage::FinishBuild(TDIBWriter& writer, const TFrameMaskBits* mask) {
    writer.Commit();
    if (mask != nullptr)
        FrameMask_ = mask->CreateMask();
    MaskPending_ = false;
}

void TGIFSubImage::RenderingProgress(host::TProgressStage stage, int percent, bool redraw) {
    if (TGIFImage* image = OwnerImage())
        image->Progress(this, stage, static_cast<std::uint8_t>(percent), redraw, host::TRect{},
                        messages::sProgressRendering);
}

void TGIFSubImage::AssignTo(host::TPersistent* dest) const {
    if (auto* bitmap = dynamic_cast<host::TBitmap*>(dest)) {
        // The frame bitmap is a cache of the pixels: building it leaves the frame as it was.
        bitmap->Assign(const_cast<TGIFSubImage*>(this)->FrameBitmap());
        return;
    }
    TGIFItem::AssignTo(dest);
}

} // namespace gifimage
