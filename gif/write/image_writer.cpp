#include "gif/model/image.h"
#include "gif/model/sub_image.h"

namespace gifimage {

void TGIFImage::SaveToStream(host::TStream&) {
    throw host::EInvalidGraphicOperation("Writing GIF streams is not supported yet");
}

void TGIFSubImage::SaveToStream(host::TStream&) {
    throw host::EInvalidGraphicOperation("Writing GIF streams is not supported yet");
}

} // namespace gifimage
