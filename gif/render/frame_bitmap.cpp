#include "gif/model/sub_image.h"

namespace gifimage {

// Frame bitmaps are built by the drawing code; until it exists no frame holds one.
void TGIFSubImage::ReleaseFrameBitmap() {}

} // namespace gifimage
