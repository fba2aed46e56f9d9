// The image's palette: resolved on first read and kept until it is written.

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/color/browser_safe.h"
#include "gif/model/drawing/busy_flag.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

host::gdi::HPALETTE TGIFImage::GetPalette() {
    // Painter threads resolve it too, for the frames they build: the busy flag is then only
    // ever seen by the thread that raised it.
    host::gdi::HPALETTE palette = 0;
    DocumentLock_.Run([&] { palette = ResolvePalette(); });
    return palette;
}

host::gdi::HPALETTE TGIFImage::ResolvePalette() {
    // A first frame without a table of its own asks the image back: neither has colours.
    if (PaletteQueryBusy_)
        RaiseGIFError(messages::sNoColorTable);
    const TBusyFlag busy(PaletteQueryBusy_);
    if (OffscreenBitmap_) {
        if (const host::gdi::HPALETTE own = OffscreenBitmap_->GetPalette())
            return own;
    }
    if (ImagePalette_ != 0)
        return ImagePalette_;
    if (DitheringActive()) {
        ImagePalette_ = CreateBrowserSafePalette();
        return ImagePalette_;
    }
    if (GlobalColorMap().EntryCount() > 0) {
        ImagePalette_ = GlobalColorMap().CreateGDIPalette();
        return ImagePalette_;
    }
    if (Frames_->ItemCount() == 0)
        return 0;
    return Frames_->FrameAt(0)->FramePalette();
}

void TGIFImage::SetPalette(host::gdi::HPALETTE palette) {
    bool pictureAffected = false;
    DocumentLock_.Run([&] { pictureAffected = StorePalette(palette); });
    if (!pictureAffected)
        return;
    // Outside the lock: dropping the picture asks the current painter to stop.
    ReleaseOffscreenBitmap();
    DocumentLock_.Run([this] { SetPaletteModified(true); });
    Changed(this);
}

bool TGIFImage::StorePalette(host::gdi::HPALETTE palette) {
    if (palette == ImagePalette_)
        return false;
    if (ImagePalette_ != 0)
        host::gdi::DeleteObject(ImagePalette_);
    const bool pictureAffected = OffscreenBitmap_ && palette != OffscreenBitmap_->GetPalette();
    ImagePalette_ = palette;
    return pictureAffected;
}

} // namespace gifimage
