#pragma once

#include <cstdint>

namespace gifimage {

// The GIF versions in the order of what they can hold: a higher value needs more of the format.
enum TGIFVersion : std::uint8_t {
    gifVersionNone = 0, // no version can be given (an image without frames)
    gifVersion87a = 1,
    gifVersion89a = 2,
};

} // namespace gifimage
