// The image's Draw: what the picture container and the image control call to show it.

#include "gif/model/drawing/busy_flag.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "gif/raster/tile_layout.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"

namespace gifimage {

void TGIFImage::Draw(host::TCanvas& canvas, const host::TRect& rect) {
    // A Draw from inside a Draw (a painter pumping messages) returns at once.
    if (DrawBusy_ || Frames_->ItemCount() == 0)
        return;
    // A synchronous painter's handler may destroy the image before Draw ends.
    const TBusyFlag busy(DrawBusy_, Alive_);
    if (Frames_->ItemCount() == 1 || (PaintOptions_ & poAnimate) == 0) {
        PaintFirstFrame(canvas, rect);
        return;
    }
    if (OffscreenBitmap_ && (PaintOptions_ & poDirectPaint) == 0) {
        TileOrStretch(canvas, rect, *ImageBitmap());
        return;
    }
    DrawAnimated(canvas, rect);
}

void TGIFImage::PaintFirstFrame(host::TCanvas& canvas, const host::TRect& rect) {
    // A painter of this image may be building the frame's bitmap on its thread right now.
    DocumentLock_.Run([&] {
        Frames_->FrameAt(0)->PaintFrame(canvas, rect, (PaintOptions_ & poTransparent) != 0,
                                        (PaintOptions_ & poTile) != 0);
    });
}

void TGIFImage::TileOrStretch(host::TCanvas& canvas, const host::TRect& rect,
                              host::TBitmap& bitmap) {
    if ((PaintOptions_ & poTile) == 0) {
        canvas.StretchDraw(rect, bitmap);
        return;
    }
    for (const host::TRect& tile :
         TileRects(rect, rect.Left, rect.Top, Width(), Height(), Width(), Height()))
        canvas.StretchDraw(tile, bitmap);
}

} // namespace gifimage
