// The palette a frame's bitmap is built with.

#include "gif/color/browser_safe.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

host::gdi::HPALETTE TGIFSubImage::FramePalette() {
    if (FrameBitmap_) {
        if (const host::gdi::HPALETTE own = FrameBitmap_->GetPalette())
            return own;
    }
    if (FramePalette_ != 0)
        return FramePalette_;
    TGIFImage* image = OwnerImage();
    if (image != nullptr && image->DitheringActive()) {
        FramePalette_ = CreateBrowserSafePalette();
        return FramePalette_;
    }
    // Without a table of its own the frame draws with the image's colours; the image asks
    // this frame back when it has no global table, which ends in its "no colour table" error.
    if (LocalColorMap_->EntryCount() == 0)
        return image != nullptr ? image->GetPalette() : 0;
    FramePalette_ = LocalColorMap_->CreateGDIPalette();
    return FramePalette_;
}

void TGIFSubImage::SetFramePalette(host::gdi::HPALETTE palette) {
    // The image's painters may be building this frame's bitmap with the old palette right now.
    if (TGIFImage* image = OwnerImage())
        image->DocumentLock().Run([&] { StoreFramePalette(palette); });
    else
        StoreFramePalette(palette);
}

void TGIFSubImage::StoreFramePalette(host::gdi::HPALETTE palette) {
    if (palette == FramePalette_)
        return;
    if (FramePalette_ != 0)
        host::gdi::DeleteObject(FramePalette_);
    const bool bitmapAffected = FrameBitmap_ && palette != FrameBitmap_->GetPalette();
    FramePalette_ = palette;
    if (!bitmapAffected)
        return;
    ReleaseFrameBitmap();
    if (TGIFImage* image = OwnerImage()) {
        image->SetPaletteModified(true);
        image->Changed(this);
    }
}

} // namespace gifimage
