#include "desktop/surface_image.h"

#include <cstdint>
#include <cstring>

namespace desktop {

QImage SurfaceImage(host::TBitmap& surface) {
    QImage image = SurfaceView(surface).copy();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return image;
}

QImage SurfaceView(host::TBitmap& surface) {
    if (surface.Empty())
        return QImage();
    std::uint8_t* first = surface.ScanLine(0);
    const qsizetype rowBytes =
        surface.Height() > 1 ? surface.ScanLine(1) - first : qsizetype(surface.Width()) * 4;
    return QImage(first, surface.Width(), surface.Height(), rowBytes, QImage::Format_RGB32);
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
