// The image's own picture of its whole logical screen: what copying into a bitmap hands out,
// and what the painters draw into when they do not paint straight onto the canvas.

#include "gif/model/document.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/drawing/painter.h"
#include "gif/model/frame.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/palette.h"

namespace gifimage {

std::unique_ptr<host::TBitmap> TImageRendering::NewOffscreenBitmap() {
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->OnChange = [this](host::TObject*) { Document_.Changed(&Document_); };
    return bitmap;
}

host::TBitmap* TImageRendering::ImageBitmap() {
    host::TBitmap* picture = nullptr;
    Document_.DocumentLock().Run([&] { picture = MakeImageBitmap(); });
    return picture;
}

host::TBitmap* TImageRendering::MakeImageBitmap() {
    if (Document_.Empty())
        return nullptr;
    if (OffscreenBitmap_)
        return OffscreenBitmap_.get();
    // Built aside and kept only when complete: an error on the way leaves no half picture.
    std::unique_ptr<host::TBitmap> bitmap = NewOffscreenBitmap();
    const TGIFFrame& frame = *Document_.Frames().FrameAt(0);
    TFrameRendering& first = RenderingOf(*Document_.Frames().FrameAt(0));
    if (frame.FrameWidth() == Document_.Width() && frame.FrameHeight() == Document_.Height()) {
        bitmap->Assign(first.FrameBitmap());
    } else {
        bitmap->SetPalette(host::CopyPalette(GetPalette()));
        bitmap->SetHeight(Document_.Height());
        bitmap->SetWidth(Document_.Width());
        first.PaintFrame(bitmap->Canvas(), bitmap->Canvas().ClipRect(), false, false);
    }
    OffscreenBitmap_ = std::move(bitmap);
    return OffscreenBitmap_.get();
}

void TImageRendering::PrepareOffscreenBitmap() {
    Document_.DocumentLock().Run([this] {
        if (OffscreenBitmap_)
            return;
        std::unique_ptr<host::TBitmap> bitmap = NewOffscreenBitmap();
        bitmap->SetPalette(host::CopyPalette(GetPalette()));
        bitmap->SetHeight(Document_.Height());
        bitmap->SetWidth(Document_.Width());
        OffscreenBitmap_ = std::move(bitmap);
    });
}

void TImageRendering::ReleaseOffscreenBitmap() {
    // Whatever changed, the current painter plays what was there before: it is asked to stop,
    // without waiting, and the next Draw starts a new one.
    {
        auto painters = PainterList_.Lock();
        if (CurrentPainter_)
            CurrentPainter_->RequestStop();
    }
    // Painter threads look at its palette when they resolve the image's.
    Document_.DocumentLock().Run([this] { OffscreenBitmap_.reset(); });
}

} // namespace gifimage
