#include "host/graphics/stock_objects.h"

#include <memory>

#include "host/graphics/brush.h"
#include "host/graphics/palette.h"

namespace host::gdi {

namespace {

HGDIOBJ StockBrush(COLORREF color, bool null) {
    return AddObject(std::make_shared<BrushObject>(color, null), true);
}

} // namespace

HGDIOBJ GetStockObject(int object) {
    switch (object) {
    case WHITE_BRUSH: {
        static const HGDIOBJ brush = StockBrush(RGB(255, 255, 255), false);
        return brush;
    }
    case BLACK_BRUSH: {
        static const HGDIOBJ brush = StockBrush(RGB(0, 0, 0), false);
        return brush;
    }
    case NULL_BRUSH: {
        static const HGDIOBJ brush = StockBrush(0, true);
        return brush;
    }
    case DEFAULT_PALETTE: {
        static const HGDIOBJ palette =
            AddObject(std::make_shared<PaletteObject>(SystemPaletteColors()), true);
        return palette;
    }
    default:
        return 0;
    }
}

} // namespace host::gdi
