#pragma once
// Reading a fuzzer's input into an image, with limits that keep a single input small enough
// that the fuzzer explores instead of allocating.

#include <cstddef>
#include <cstdint>

#include "gif/model/facade/image.h"

namespace fuzzing {

// The pixel budgets an input is read with: what one frame and the whole image may hold.
struct TInputLimits {
    std::int64_t FramePixels = std::int64_t{1} << 22;
    std::int64_t ImagePixels = std::int64_t{1} << 23;
};

// False when the library refuses the bytes (it raised one of its exceptions).
bool LoadInput(gifimage::TGIFImage& image, const std::uint8_t* data, std::size_t size,
               TInputLimits limits = {});

} // namespace fuzzing
