#pragma once
// Stock objects: drawing objects that belong to the system. DeleteObject leaves them alone.

#include "host/core/gdi_objects.h"

namespace host::gdi {

enum StockObject {
    WHITE_BRUSH = 0,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    DEFAULT_PALETTE = 15,
};

// 0 for an object that is not stocked.
HGDIOBJ GetStockObject(int object);

} // namespace host::gdi
