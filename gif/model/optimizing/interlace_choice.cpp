#include "gif/model/optimizing/interlace_choice.h"

#include "gif/model/frame.h"
#include "gif/model/optimizing/frame_merging.h"

namespace gifimage {

bool DropInterlaceWhenSmaller(TGIFFrame& frame, int imageIndexBits) {
    if (frame.IsEmpty() || !frame.IsInterlaced())
        return false;
    std::uint8_t& packed = frame.Descriptor().PackedByte;
    const std::int64_t interlaced = PixelDataSize(frame, imageIndexBits);
    packed &= static_cast<std::uint8_t>(~idInterlaced);
    if (PixelDataSize(frame, imageIndexBits) < interlaced)
        return true;
    packed |= idInterlaced;
    return false;
}

} // namespace gifimage
