#include "gif/raster/frame_mask.h"

#include "host/graphics/bitmap_object.h"

namespace gifimage {

TFrameMaskBits::TFrameMaskBits(int width, int height)
    : Width_(width), Height_(height), RowBytes_((width + 15) / 16 * 2),
      Bits_(std::size_t(height) * RowBytes_) {}

void TFrameMaskBits::MarkTransparent(int x, int y) {
    Bits_[std::size_t(y) * RowBytes_ + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    AnyTransparent_ = true;
}

void TFrameMaskBits::MarkRow(int y, const std::uint8_t* indices, std::uint8_t transparentIndex) {
    for (int x = 0; x < Width_; ++x)
        if (indices[x] == transparentIndex)
            MarkTransparent(x, y);
}

host::gdi::HBITMAP TFrameMaskBits::CreateMask() const {
    if (!AnyTransparent_)
        return 0;
    return host::gdi::CreateBitmap(Width_, Height_, 1, 1, Bits_.data());
}

} // namespace gifimage
