#pragma once
// What a handle on the clipboard is, by its format: CF_BITMAP data is a bitmap of the drawing
// layer, CF_PALETTE data a palette, and the data of every other format a movable memory block.
// The clipboard owns the data it was given and frees each kind its own way.

#include <cstdint>

namespace host::win {

// The same handle type as the events'; bitmaps, palettes and memory blocks fit it too.
using HANDLE = std::uint32_t;

// True when data is a live object of the kind that format carries.
bool IsClipboardData(std::uint16_t format, HANDLE data);

// Frees data the way its format requires; a dead handle is left alone.
void ReleaseClipboardData(std::uint16_t format, HANDLE data);

} // namespace host::win
