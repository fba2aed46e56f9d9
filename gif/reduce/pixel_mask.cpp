#include "gif/reduce/pixel_mask.h"

#include <algorithm>

#include "host/graphics/bitmap_object.h"

namespace gifimage {

TPixelMask::TPixelMask(host::gdi::HBITMAP mask, int width, int height)
    : Width_(std::max(width, 0)), Height_(std::max(height, 0)),
      Bits_(static_cast<std::size_t>(Width_) * static_cast<std::size_t>(Height_)),
      RowCounts_(static_cast<std::size_t>(Height_)) {
    const auto object = host::gdi::FindObjectAs<host::gdi::BitmapObject>(mask);
    if (!object)
        return;
    const host::gdi::Surface& image = object->Image;
    const int rows = std::min(Height_, image.Height());
    const int columns = std::min(Width_, image.Width());
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = Bits_.data() + static_cast<std::size_t>(y) * Width_;
        int count = 0;
        for (int x = 0; x < columns; ++x) {
            row[x] = image.Value(x, y) != 0;
            count += row[x];
        }
        RowCounts_[static_cast<std::size_t>(y)] = count;
        Count_ += count;
    }
}

} // namespace gifimage
