#include "host/graphics/bitmap_object.h"

#include <cstring>
#include <new>

#include "host/core/exceptions.h"

namespace host::gdi {

HBITMAP AddBitmap(Surface image, bool dib) {
    return AddObject(std::make_shared<BitmapObject>(std::move(image), dib));
}

namespace {

// The bits of a monochrome row past its last pixel stay clear, whatever the caller's padding
// held.
void ClearPastLastPixel(std::uint8_t* row, int width, int rowBytes) {
    const int used = (width + 7) / 8;
    if (width % 8 != 0)
        row[used - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
    std::memset(row + used, 0, static_cast<std::size_t>(rowBytes - used));
}

} // namespace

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
                for (int y = 0; y < height; ++y)
                    ClearPastLastPixel(image.Row(y), width, image.RowBytes());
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
