#include "host/graphics/bitmap_object.h"

#include <cstring>
#include <new>

#include "host/core/exceptions.h"

namespace host::gdi {

HBITMAP AddBitmap(Surface image, bool dib) {
    return AddObject(std::make_shared<BitmapObject>(std::move(image), dib));
}

HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel,
                     const void* bits) {
    const int depth = static_cast<int>(bitsPerPixel);
    if (planes != 1 || (depth != 1 && depth != DeviceDepth) || !Surface::Fits(width, height, depth))
        return 0;
    try {
        Surface image(width, height, depth);
        if (bits != nullptr) {
            // Rows come padded to 16 bits, as device bitmaps are laid out.
            const int sourceRowBytes = (width * depth + 15) / 16 * 2;
            const auto* source = static_cast<const std::uint8_t*>(bits);
            for (int y = 0; y < height; ++y)
                std::memcpy(image.Row(y), source + static_cast<std::size_t>(y) * sourceRowBytes,
                            static_cast<std::size_t>(sourceRowBytes));
            if (depth == 1)
                for (int y = 0; y < height; ++y) // bits past the last pixel stay clear
                    for (int x = width; x < image.RowBytes() * 8; ++x)
                        WriteRowValue(image.Row(y), x, 1, 0);
        }
        return AddBitmap(std::move(image), false);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

HBITMAP CreateDIBSurface(int width, int height, int depth, std::vector<RGBQUAD> colors) {
    if (!Surface::Fits(width, height, depth))
        return 0;
    try {
        return AddBitmap(
            Surface(width, height, depth, depth <= 8 ? std::move(colors) : std::vector<RGBQUAD>{}),
            true);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

HBITMAP DefaultBitmap() {
    static const HBITMAP handle = [] {
        auto object = std::make_shared<BitmapObject>(Surface(1, 1, 1), false);
        object->ReadOnly = true;
        return AddObject(std::move(object), true);
    }();
    return handle;
}

} // namespace host::gdi
