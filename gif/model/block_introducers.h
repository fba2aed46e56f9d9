#pragma once
// The bytes that open each kind of block after the header: what the readers look at to know
// what comes next.

#include <cstdint>

namespace gifimage {

inline constexpr std::uint8_t bsExtensionIntroducer = 0x21; // "!"
inline constexpr std::uint8_t bsImageSeparator = 0x2C;      // ","
inline constexpr std::uint8_t bsTrailer = 0x3B;             // ";"

} // namespace gifimage
