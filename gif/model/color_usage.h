#pragma once
// Counting and renumbering the pixels that use a colour table.

#include <cstdint>

#include "gif/model/color_map.h"

namespace gifimage {

// Adds each pixel to the count of its entry; pixels beyond the table are not counted.
void CountPixelUsage(const std::uint8_t* pixels, std::int64_t count, TColorUsage& usage,
                     int entryCount);
// Adds one use of an entry; an index beyond the table is not counted.
void CountIndexUsage(TColorUsage& usage, std::uint8_t index, int entryCount);
// Renumbers the pixels through map.
void RemapPixelBytes(std::uint8_t* pixels, std::int64_t count, const TColorRemap& map);

} // namespace gifimage
