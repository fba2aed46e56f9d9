#pragma once
// The bytes of one row of a device-independent bitmap: rows start on a boundary of alignment
// bits (a power of two; every caller passes 32).

#include <cstdint>

namespace gifimage {

constexpr int AlignedRowBytes(int pixels, int bitsPerPixel, int alignment) {
    const std::int64_t bits = std::int64_t{pixels} * bitsPerPixel + alignment - 1;
    return static_cast<int>((bits & ~std::int64_t{alignment - 1}) / 8);
}

static_assert(AlignedRowBytes(3, 24, 32) == 12 && AlignedRowBytes(3, 8, 32) == 4);

} // namespace gifimage
