#include "gif/model/facade/image_list.h"

#include "gif/model/facade/sub_image.h"
#include "gif/model/saving/image_writer.h"

namespace gifimage {

TGIFSubImage* TGIFImageList::FrameAt(int index) const {
    return static_cast<TGIFSubImage*>(TGIFFrameList::FrameAt(index));
}

void TGIFImageList::SaveToStream(host::TStream& stream) {
    SaveFrames(*this, stream);
}

} // namespace gifimage
