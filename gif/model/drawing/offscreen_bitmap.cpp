// The image's own picture of its whole logical screen: what copying into a bitmap hands out,
// and what the painters draw into when they do not paint straight onto the canvas.

#include "gif/model/drawing/painter.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/palette.h"

namespace gifimage {

std::unique_ptr<host::TBitmap> TGIFImage::NewOffscreenBitmap() {
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->OnChange = [this](host::TObject*) { Changed(this); };
    return bitmap;
}

host::TBitmap* TGIFImage::ImageBitmap() {
    host::TBitmap* picture = nullptr;
    DocumentLock_.Run([&] { picture = MakeImageBitmap(); });
    return picture;
}

host::TBitmap* TGIFImage::MakeImageBitmap() {
    if (Empty())
        return nullptr;
    if (OffscreenBitmap_)
        return OffscreenBitmap_.get();
    // Built aside and kept only when complete: an error on the way leaves no half picture.
    std::unique_ptr<host::TBitmap> bitmap = NewOffscreenBitmap();
    TGIFSubImage& first = *Frames_->FrameAt(0);
    if (first.FrameWidth() == Width() && first.FrameHeight() == Height()) {
        bitmap->Assign(first.FrameBitmap());
    } else {
        bitmap->SetPalette(host::CopyPalette(GetPalette()));
        bitmap->SetHeight(Height());
        bitmap->SetWidth(Width());
        first.PaintFrame(bitmap->Canvas(), bitmap->Canvas().ClipRect(), false, false);
    }
    OffscreenBitmap_ = std::move(bitmap);
    return OffscreenBitmap_.get();
}

void TGIFImage::PrepareOffscreenBitmap() {
    DocumentLock_.Run([this] {
        if (OffscreenBitmap_)
            return;
        std::unique_ptr<host::TBitmap> bitmap = NewOffscreenBitmap();
        bitmap->SetPalette(host::CopyPalette(GetPalette()));
        bitmap->SetHeight(Height());
        bitmap->SetWidth(Width());
        OffscreenBitmap_ = std::move(bitmap);
    });
}

void TGIFImage::ReleaseOffscreenBitmap() {
    // Whatever changed, the current painter plays what was there before: it is asked to stop,
    // without waiting, and the next Draw starts a new one.
    {
        auto painters = PainterList_.Lock();
        if (CurrentPainter_)
            CurrentPainter_->RequestStop();
    }
    // Painter threads look at its palette when they resolve the image's.
    DocumentLock_.Run([this] { OffscreenBitmap_.reset(); });
}

} // namespace gifimage
