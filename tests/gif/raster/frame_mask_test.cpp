// Frame masks built a row at a time give the same bits as marking pixel by pixel: for every
// transparent index, rows of every width around whole bytes, and indices that differ from the
// transparent one in a single bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gif/raster/frame_mask.h"

namespace gifimage {
namespace {

TEST(FrameMask, RowsGiveTheBitsOfEachTransparentPixel) {
    constexpr int kHeight = 3;
    std::uint32_t noise = 1;
    for (int width : {1, 7, 8, 9, 15, 16, 17, 33, 64, 70}) {
        for (int index = 0; index < 256; ++index) {
            const auto transparent = static_cast<std::uint8_t>(index);
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * kHeight);
            for (std::uint8_t& pixel : pixels) {
                noise = noise * 1103515245u + 12345u;
                const int pick = static_cast<int>(noise >> 16) % 4;
                // The transparent index, one of its neighbours in a single bit, or any.
                pixel = pick == 0   ? transparent
                        : pick == 1 ? static_cast<std::uint8_t>(transparent ^ (1 << (noise % 8)))
                                    : static_cast<std::uint8_t>(noise >> 24);
            }
            TFrameMaskBits byRow(width, kHeight), byPixel(width, kHeight);
            for (int y = 0; y < kHeight; ++y) {
                byRow.MarkRow(y, pixels.data() + y * width, transparent);
                for (int x = 0; x < width; ++x)
                    if (pixels[static_cast<std::size_t>(y * width + x)] == transparent)
                        byPixel.MarkTransparent(x, y);
            }
            ASSERT_EQ(byRow.AnyTransparent(), byPixel.AnyTransparent());
            for (int y = 0; y < kHeight; ++y)
                ASSERT_EQ(
                    std::vector<std::uint8_t>(byRow.Row(y), byRow.Row(y) + byRow.RowBytes()),
                    std::vector<std::uint8_t>(byPixel.Row(y), byPixel.Row(y) + byPixel.RowBytes()))
                    << "width " << width << ", index " << index << ", row " << y;
        }
    }
}

} // namespace
} // namespace gifimage
