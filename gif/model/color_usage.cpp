#include "gif/model/color_usage.h"

#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"

namespace gifimage {

void ResetUsage(TColorUsage& usage, int entryCount) {
    for (int i = 0; i < entryCount; ++i)
        usage[static_cast<std::size_t>(i)] = {0, i};
}

void CountFrameUsage(const TGIFFrame& frame, TColorUsage& usage, int entryCount) {
    const std::uint8_t* pixels = frame.Pixels();
    for (std::int32_t i = 0; i < frame.PixelBytes(); ++i)
        if (pixels[i] < entryCount)
            ++usage[pixels[i]].UsageCount;
}

void RemapFramePixels(TGIFFrame& frame, const TColorRemap& map) {
    std::uint8_t* pixels = frame.Pixels();
    for (std::int32_t i = 0; i < frame.PixelBytes(); ++i)
        pixels[i] = map[pixels[i]];
    if (frame.HasTransparency() && frame.ControlExtension() != nullptr) {
        TGIFGraphicControlExtension* control = frame.ControlExtension();
        control->SetTransparentIndex(map[control->TransparentIndex()]);
    }
}

} // namespace gifimage
