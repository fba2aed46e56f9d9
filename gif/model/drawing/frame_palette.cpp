// The palette a frame's bitmap is built with.

#include "gif/color/browser_safe.h"
#include "gif/model/document.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/frame.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

host::gdi::HPALETTE TFrameRendering::FramePalette() {
    if (FrameBitmap_) {
        if (const host::gdi::HPALETTE own = FrameBitmap_->GetPalette())
            return own;
    }
    if (FramePalette_ != 0)
        return FramePalette_;
    TGIFDocument* image = Frame_.OwnerImage();
    if (image != nullptr && image->DitheringActive()) {
        FramePalette_ = CreateBrowserSafePalette();
        return FramePalette_;
    }
    // Without a table of its own the frame draws with the image's colours; the image asks
    // this frame back when it has no global table, which ends in its "no colour table" error.
    if (Frame_.LocalColorMap().EntryCount() == 0)
        return image != nullptr ? RenderingOf(*image).GetPalette() : 0;
    FramePalette_ = Frame_.LocalColorMap().CreateGDIPalette();
    return FramePalette_;
}

void TFrameRendering::SetFramePalette(host::gdi::HPALETTE palette) {
    // The image's painters may be building this frame's bitmap with the old palette right now.
    if (TGIFDocument* image = Frame_.OwnerImage())
        image->DocumentLock().Run([&] { StoreFramePalette(palette); });
    else
        StoreFramePalette(palette);
}

void TFrameRendering::StoreFramePalette(host::gdi::HPALETTE palette) {
    if (palette == FramePalette_)
        return;
    if (FramePalette_ != 0)
        host::gdi::DeleteObject(FramePalette_);
    const bool pictureAffected = (FrameBitmap_ && palette != FrameBitmap_->GetPalette()) ||
                                 (DrawnFromIndices_ && palette != DrawnPalette_);
    FramePalette_ = palette;
    if (!pictureAffected)
        return;
    ReleaseFrameBitmap();
    DrawnFromIndices_ = false;
    if (TGIFDocument* image = Frame_.OwnerImage()) {
        image->SetPaletteModified(true);
        image->Changed(&Frame_);
    }
}

} // namespace gifimage
