#pragma once
// The font metafiles draw their text with: the printable ASCII characters (32 to 126) in cells of
// kGlyphWidth x kGlyphHeight pixels, one byte a row, bit kGlyphWidth - 1 the left pixel.
// Other characters are drawn as '?'.

#include <cstdint>

namespace host::gdi {

inline constexpr int kGlyphWidth = 6;
inline constexpr int kGlyphHeight = 10;

extern const std::uint8_t kMetafileFont[95][kGlyphHeight];

} // namespace host::gdi
