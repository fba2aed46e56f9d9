// The image's Draw: what the picture container and the image control call to show it.

#include "gif/model/document.h"
#include "gif/model/drawing/busy_flag.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"
#include "gif/model/frame.h"
#include "gif/raster/tile_layout.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"

namespace gifimage {

void TImageRendering::Draw(host::TCanvas& canvas, const host::TRect& rect) {
    // A Draw from inside a Draw (a painter pumping messages) returns at once.
    if (DrawBusy_ || Document_.Frames().ItemCount() == 0)
        return;
    // A synchronous painter's handler may destroy the image before Draw ends.
    const TBusyFlag busy(DrawBusy_, Alive_);
    if (Document_.Frames().ItemCount() == 1 || (Document_.PaintOptions() & poAnimate) == 0) {
        PaintFirstFrame(canvas, rect);
        return;
    }
    if (OffscreenBitmap_ && (Document_.PaintOptions() & poDirectPaint) == 0) {
        TileOrStretch(canvas, rect, *ImageBitmap());
        return;
    }
    DrawAnimated(canvas, rect);
}

void TImageRendering::PaintFirstFrame(host::TCanvas& canvas, const host::TRect& rect) {
    // A painter of this image may be building the frame's bitmap on its thread right now.
    Document_.DocumentLock().Run([&] {
        RenderingOf(*Document_.Frames().FrameAt(0))
            .PaintFrame(canvas, rect, (Document_.PaintOptions() & poTransparent) != 0,
                        (Document_.PaintOptions() & poTile) != 0);
    });
}

void TImageRendering::TileOrStretch(host::TCanvas& canvas, const host::TRect& rect,
                                    host::TBitmap& bitmap) {
    if ((Document_.PaintOptions() & poTile) == 0) {
        canvas.StretchDraw(rect, bitmap);
        return;
    }
    for (const host::TRect& tile :
         TileRects(rect, rect.Left, rect.Top, Document_.Width(), Document_.Height(),
                   Document_.Width(), Document_.Height()))
        canvas.StretchDraw(tile, bitmap);
}

} // namespace gifimage
