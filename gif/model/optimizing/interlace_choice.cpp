#include "gif/model/optimizing/interlace_choice.h"

#include "gif/model/frame.h"
#include "gif/model/optimizing/frame_merging.h"

namespace gifimage {

bool DropInterlaceWhenSmaller(TGIFFrame& frame, int imageIndexBits) {
    if (frame.IsEmpty() || !frame.IsInterlaced())
        return false;
    const std::int64_t interlaced = PixelDataSize(frame, imageIndexBits);
    frame.SetInterlaced(false);
    if (PixelDataSize(frame, imageIndexBits) < interlaced)
        return true;
    frame.SetInterlaced(true);
    return false;
}

} // namespace gifimage
