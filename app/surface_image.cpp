#include "app/surface_image.h"

#include <cstdint>

namespace lumette {

void UpdateSurfaceImage(host::TBitmap& surface, QRect area, QImage& image) {
    if (surface.Empty()) {
        image = QImage();
        return;
    }
    const QRect whole(0, 0, surface.Width(), surface.Height());
    if (image.size() != whole.size()) {
        image = QImage(whole.size(), QImage::Format_RGB32);
        area = whole;
    }
    area &= whole;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(surface.ScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            to[x] = from[x] | 0xFF000000u;
    }
}

} // namespace lumette
