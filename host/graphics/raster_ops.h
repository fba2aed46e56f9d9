#pragma once
// Raster operations. A ternary raster operation combines, bit by bit, the pattern (brush) P,
// the source S and the destination D; its code carries in bits 16 to 23 the truth table: bit
// number P*4 + S*2 + D holds the result for those three input bits. A four-operand code
// (MAKEROP4) holds a second operation in its top byte, applied where a mask bit is 0.

#include <cstdint>

namespace host::gdi {

using DWORD = std::uint32_t;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD DSTCOPY = 0x00AA0029;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Foreground where the mask is 1, background where it is 0.
constexpr DWORD MAKEROP4(DWORD fore, DWORD back) {
    return ((back << 8) & 0xFF000000) | fore;
}

// The truth-table byte of a ternary code.
constexpr std::uint8_t RopIndex(DWORD rop) {
    return static_cast<std::uint8_t>(rop >> 16);
}
// The foreground and background truth tables of a four-operand code.
constexpr std::uint8_t ForegroundIndex(DWORD rop4) {
    return RopIndex(rop4);
}
constexpr std::uint8_t BackgroundIndex(DWORD rop4) {
    return static_cast<std::uint8_t>(rop4 >> 24);
}

// Whether the result depends on an operand: the table differs when only that operand flips.
constexpr bool RopUsesSource(std::uint8_t index) {
    return ((index >> 2 ^ index) & 0x33) != 0;
}
constexpr bool RopUsesPattern(std::uint8_t index) {
    return ((index >> 4 ^ index) & 0x0F) != 0;
}

// Applies the truth table to every bit of three pixel values.
constexpr std::uint32_t ApplyRop3(std::uint8_t index, std::uint32_t p, std::uint32_t s,
                                  std::uint32_t d) {
    std::uint32_t result = 0;
    for (int k = 0; k < 8; ++k)
        if (index >> k & 1)
            result |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    return result;
}

} // namespace host::gdi
