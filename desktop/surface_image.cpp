#include "desktop/surface_image.h"

#include <cstdint>
#include <cstring>

namespace desktop {

QImage SurfaceImage(host::TBitmap& surface) {
    if (surface.Empty())
        return {};
    const int width = surface.Width();
    QImage image(width, surface.Height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* from = surface.ScanLine(y);
        auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
        for (int x = 0; x < width; ++x)
            to[x] |= 0xFF000000u;
    }
    return image;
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
