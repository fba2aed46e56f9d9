// Painter management. The animation painters are not part of the library yet: no Draw starts
// one, so there is never a painter to stop, and an animated image shows its first frame.

#include "gif/model/image.h"

namespace gifimage {

void TGIFImage::StopAllPainters() {
    ReleaseOffscreenBitmap();
}

void TGIFImage::DrawAnimated(host::TCanvas& canvas, const host::TRect& rect) {
    PaintFirstFrame(canvas, rect);
}

} // namespace gifimage
