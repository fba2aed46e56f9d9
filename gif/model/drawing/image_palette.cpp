// The image's palette: resolved on first read and kept until it is written.

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/color/browser_safe.h"
#include "gif/model/document.h"
#include "gif/model/drawing/busy_flag.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/frame.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

host::gdi::HPALETTE TImageRendering::GetPalette() {
    // Painter threads resolve it too, for the frames they build: the busy flag is then only
    // ever seen by the thread that raised it.
    host::gdi::HPALETTE palette = 0;
    Document_.DocumentLock().Run([&] { palette = ResolvePalette(); });
    return palette;
}

host::gdi::HPALETTE TImageRendering::ResolvePalette() {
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
    if (Document_.DitheringActive()) {
        ImagePalette_ = CreateBrowserSafePalette();
        return ImagePalette_;
    }
    if (Document_.GlobalColorMap().EntryCount() > 0) {
        ImagePalette_ = Document_.GlobalColorMap().CreateGDIPalette();
        return ImagePalette_;
    }
    if (Document_.Frames().ItemCount() == 0)
        return 0;
    return RenderingOf(*Document_.Frames().FrameAt(0)).FramePalette();
}

void TImageRendering::SetPalette(host::gdi::HPALETTE palette) {
    bool pictureAffected = false;
    Document_.DocumentLock().Run([&] { pictureAffected = StorePalette(palette); });
    if (!pictureAffected)
        return;
    // Outside the lock: dropping the picture asks the current painter to stop.
    ReleaseOffscreenBitmap();
    Document_.DocumentLock().Run([this] { Document_.SetPaletteModified(true); });
    Document_.Changed(&Document_);
}

bool TImageRendering::StorePalette(host::gdi::HPALETTE palette) {
    if (palette == ImagePalette_)
        return false;
    if (ImagePalette_ != 0)
        host::gdi::DeleteObject(ImagePalette_);
    const bool pictureAffected = OffscreenBitmap_ && palette != OffscreenBitmap_->GetPalette();
    ImagePalette_ = palette;
    return pictureAffected;
}

} // namespace gifimage
