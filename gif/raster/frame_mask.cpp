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

namespace {

// Up to eight pixels as one byte of a mask row, the leftmost in bit 7. Without branches, so
// that the compiler keeps the comparisons of a whole byte in vector registers.
std::uint8_t MaskByte(const std::uint8_t* indices, int count, std::uint8_t transparentIndex) {
    std::uint8_t byte = 0;
    for (int i = 0; i < count; ++i)
        byte |= static_cast<std::uint8_t>((indices[i] == transparentIndex) << (7 - i));
    return byte;
}

} // namespace

void TFrameMaskBits::MarkRow(int y, const std::uint8_t* indices, std::uint8_t transparentIndex) {
    std::uint8_t* row = Bits_.data() + std::size_t(y) * RowBytes_;
    std::uint8_t any = 0;
    int x = 0;
    for (; x + 8 <= Width_; x += 8) {
        row[x / 8] = MaskByte(indices + x, 8, transparentIndex);
        any |= row[x / 8];
    }
    if (x < Width_) {
        row[x / 8] = MaskByte(indices + x, Width_ - x, transparentIndex);
        any |= row[x / 8];
    }
    AnyTransparent_ = AnyTransparent_ || any != 0;
}

host::gdi::HBITMAP TFrameMaskBits::CreateMask() const {
    if (!AnyTransparent_)
        return 0;
    return host::gdi::CreateBitmap(Width_, Height_, 1, 1, Bits_.data());
}

} // namespace gifimage
