#pragma once
// One drawing of a metafile: what TMetafileCanvas records, TMetafile::Draw replays and the
// metafile format (metafile_format.h) saves and loads.

#include <cstdint>
#include <memory>
#include <string>

#include "host/core/colors.h"
#include "host/core/types.h"
#include "host/graphics/surface.h"

namespace host {

struct TMetafileRecord {
    enum TKind : std::uint8_t {
        mrFillRect = 1,  // Rect filled with Brush
        mrLine = 2,      // from (Left, Top) to (Right, Bottom), both ends drawn, in Pen
        mrRectangle = 3, // Rect filled with Brush, its outline in Pen (clNone: left out)
        mrEllipse = 4,   // the ellipse inside Rect, likewise
        mrText = 5,      // Text in Pen, its first cell's top-left corner at (Left, Top)
        mrBitmap = 6,    // Bitmap stretched into Rect
    };
    TKind Kind = mrFillRect;
    TRect Rect{};
    TColor Pen = clNone;
    TColor Brush = clNone;
    std::string Text;
    std::shared_ptr<const gdi::Surface> Bitmap; // 32-bit
    friend bool operator==(const TMetafileRecord& a, const TMetafileRecord& b);
};

} // namespace host
