#pragma once
// TFrameMaskBits: the transparency mask of a frame while it is built. One bit per pixel, rows
// top row first, each row padded to 16 bits as monochrome device bitmaps are laid out; bit 7 of
// a row's first byte is its leftmost pixel; 1 marks a transparent pixel, 0 an opaque one, and
// the bits past a row's last pixel stay 0.

#include <cstdint>
#include <vector>

#include "host/core/gdi_objects.h"

namespace gifimage {

class TFrameMaskBits {
public:
    TFrameMaskBits(int width, int height);

    int RowBytes() const { return RowBytes_; }
    const std::uint8_t* Row(int y) const { return Bits_.data() + std::size_t(y) * RowBytes_; }
    bool AnyTransparent() const { return AnyTransparent_; }

    void MarkTransparent(int x, int y);
    // Marks every pixel of row y whose index equals the transparent index, and only those.
    void MarkRow(int y, const std::uint8_t* indices, std::uint8_t transparentIndex);

    // A new monochrome bitmap of these bits (the caller owns it); 0 when no pixel is
    // transparent or the bitmap cannot be made.
    host::gdi::HBITMAP CreateMask() const;

private:
    int Width_;
    int Height_;
    int RowBytes_;
    std::vector<std::uint8_t> Bits_;
    bool AnyTransparent_ = false;
};

} // namespace gifimage
