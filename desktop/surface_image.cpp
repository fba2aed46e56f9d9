#include "desktop/surface_image.h"

#include <cstdint>
#include <cstring>

namespace desktop {

QImage SurfaceImage(host::TBitmap& surface) {
    QImage image;
    if (!surface.Empty())
        UpdateSurfaceImage(surface, QRect(0, 0, surface.Width(), surface.Height()), image);
    return image;
}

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

void LoadSurfaceImage(host::TBitmap& surface, const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    surface.SetPixelFormat(host::pfDevice);
    surface.SetSize(pixels.width(), pixels.height());
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(surface.ScanLine(y), pixels.constScanLine(y),
                    static_cast<std::size_t>(pixels.width()) * 4);
}

} // namespace desktop
