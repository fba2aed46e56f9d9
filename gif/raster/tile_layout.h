#pragma once
// Where tiles go when a picture is repeated over a rectangle instead of stretched to it.

#include <vector>

#include "host/core/types.h"

namespace gifimage {

// Tiles of tileWidth x tileHeight whose top-left corners start at (firstX, firstY) and advance
// by stepX to the right while they start left of area.Right and, within each such column, by
// stepY downwards while they start above area.Bottom; column by column, each from the top.
// Tiles at the right and bottom may reach past area. A step below 1 (a picture of no width or
// height) places a single column or row, so that the walk always ends.
std::vector<host::TRect> TileRects(const host::TRect& area, int firstX, int firstY, int stepX,
                                   int stepY, int tileWidth, int tileHeight);

} // namespace gifimage
