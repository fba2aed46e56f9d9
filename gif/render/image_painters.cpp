#include "gif/model/image.h"

namespace gifimage {

// Painters and the off-screen picture arrive with drawing and animation; until then an image
// has neither, and these have nothing to stop or free.
void TGIFImage::StopAllPainters() {}
void TGIFImage::ReleaseOffscreenBitmap() {}
void TGIFImage::Draw(host::TCanvas&, const host::TRect&) {}

} // namespace gifimage
