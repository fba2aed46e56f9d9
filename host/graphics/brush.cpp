#include "host/graphics/brush.h"

#include <memory>

namespace host::gdi {

HBRUSH CreateSolidBrush(COLORREF color) {
    return AddObject(std::make_shared<BrushObject>(color & 0x00FFFFFF, false));
}

} // namespace host::gdi
