#include "gif/model/color_usage.h"

namespace gifimage {

void CountPixelUsage(const std::uint8_t* pixels, std::int64_t count, TColorUsage& usage,
                     int entryCount) {
    for (std::int64_t i = 0; i < count; ++i)
        CountIndexUsage(usage, pixels[i], entryCount);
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
