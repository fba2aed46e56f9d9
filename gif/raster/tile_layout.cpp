#include "gif/raster/tile_layout.h"

namespace gifimage {

namespace {

// The starts along one axis: from first in steps while below end.
std::vector<int> Starts(int first, int step, int end) {
    std::vector<int> starts;
    for (long long at = first; at < end; at += step) {
        starts.push_back(static_cast<int>(at));
        if (step < 1)
            break;
    }
    return starts;
}

} // namespace

std::vector<host::TRect> TileRects(const host::TRect& area, int firstX, int firstY, int stepX,
                                   int stepY, int tileWidth, int tileHeight) {
    std::vector<host::TRect> tiles;
    const std::vector<int> rows = Starts(firstY, stepY, area.Bottom);
    for (const int x : Starts(firstX, stepX, area.Right))
        for (const int y : rows)
            tiles.push_back(host::Bounds(x, y, tileWidth, tileHeight));
    return tiles;
}

} // namespace gifimage
