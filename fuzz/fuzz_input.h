#pragma once
// Reading a fuzzer's input into an image, with limits that keep a single input small enough
// that the fuzzer explores instead of allocating.

#include <cstddef>
#include <cstdint>

#include "gif/model/facade/image.h"

namespace fuzzing {

// False when the library refuses the bytes (it raised one of its exceptions).
bool LoadInput(gifimage::TGIFImage& image, const std::uint8_t* data, std::size_t size);

} // namespace fuzzing
