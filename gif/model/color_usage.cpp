#include "gif/model/color_usage.h"

#include <algorithm>
#include <array>

namespace gifimage {

void CountPixelUsage(const std::uint8_t* pixels, std::int64_t count, TColorUsage& usage,
                     int entryCount) {
    // Counted into a plain array first: a loop of one increment a pixel, with no test for the
    // table's end and no call, runs several times faster over a frame than one through
    // CountIndexUsage.
    std::array<std::int64_t, 256> counts{};
    for (std::int64_t i = 0; i < count; ++i)
        ++counts[pixels[i]];
    for (int k = 0; k < std::min(entryCount, 256); ++k)
        usage[static_cast<std::size_t>(k)].UsageCount +=
            static_cast<std::int32_t>(counts[static_cast<std::size_t>(k)]);
}

void CountIndexUsage(TColorUsage& usage, std::uint8_t index, int entryCount) {
    if (index < entryCount)
        ++usage[index].UsageCount;
}

void RemapPixelBytes(std::uint8_t* pixels, std::int64_t count, const TColorRemap& map) {
    for (std::int64_t i = 0; i < count; ++i)
        pixels[i] = map[pixels[i]];
}

} // namespace gifimage
