#pragma once
// Colour values: 32 bits, red in the lowest byte, then green, then blue. A value with the
// highest bit set names a system colour (its low byte is the system colour index); clNone and
// clDefault are markers, not colours.

#include <cstdint>

namespace host {

using TColor = std::int32_t;
using COLORREF = std::uint32_t;

inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSkyBlue = 0xF0CAA6; // red 166, green 202, blue 240
inline constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
inline constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}
constexpr std::uint8_t GetRValue(COLORREF c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t GetGValue(COLORREF c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t GetBValue(COLORREF c) { return static_cast<std::uint8_t>(c >> 16); }

// The colour a system colour index stands for on this desktop (window white, text black, ...).
COLORREF GetSysColor(int index);

// Resolves system colours to their RGB value; other values are returned unchanged.
TColor ColorToRGB(TColor color);

} // namespace host
