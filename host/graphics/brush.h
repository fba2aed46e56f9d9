#pragma once
// Brushes in the drawing-object table: the colour that pattern raster operations and FillRect
// paint with. A null brush paints nothing.

#include "host/core/colors.h"
#include "host/core/gdi_objects.h"

namespace host::gdi {

class BrushObject : public GdiObject {
public:
    BrushObject(COLORREF color, bool null) : Color(color), Null(null) {}
    ObjectType Type() const override { return OBJ_BRUSH; }
    const COLORREF Color;
    const bool Null;
};

HBRUSH CreateSolidBrush(COLORREF color);

} // namespace host::gdi
