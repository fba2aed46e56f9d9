#pragma once
// TPixelMask: which pixels of a picture are left out (transparent), read once from a mask
// bitmap: a monochrome one, 1 where a pixel is left out, as bitmaps answer MaskHandle and icons
// their AND mask, or one of any depth whose non-zero pixels are left out (the exclusive-or of
// two renderings). Reading never changes the mask bitmap, which stays its owner's.

#include <cstdint>
#include <vector>

#include "host/core/gdi_objects.h"

namespace gifimage {

class TPixelMask {
public:
    // An unknown handle (or 0) leaves no pixel out. Pixels beyond the mask bitmap are kept.
    TPixelMask(host::gdi::HBITMAP mask, int width, int height);

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // Whether any pixel, or any pixel of row y, is left out.
    bool Any() const { return Count_ > 0; }
    bool RowHasAny(int y) const { return RowCounts_[static_cast<std::size_t>(y)] > 0; }
    std::int64_t Count() const { return Count_; }
    bool LeftOut(int x, int y) const {
        return Bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width_) +
                     static_cast<std::size_t>(x)] != 0;
    }
    // Row y, one byte per pixel, non-zero where left out.
    const std::uint8_t* Row(int y) const {
        return Bits_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width_);
    }

private:
    int Width_;
    int Height_;
    std::vector<std::uint8_t> Bits_;
    std::vector<int> RowCounts_;
    std::int64_t Count_ = 0;
};

} // namespace gifimage
