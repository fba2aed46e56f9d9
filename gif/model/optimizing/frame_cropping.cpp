#include "gif/model/optimizing/frame_cropping.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "host/core/types.h"

namespace gifimage {

namespace {

// The smallest rectangle, in frame coordinates, that holds every pixel other than
// transparent; empty when there is none.
host::TRect OpaqueBounds(TGIFFrame& frame, std::uint8_t transparent) {
    host::TRect bounds{frame.FrameWidth(), frame.FrameHeight(), 0, 0};
    for (int y = 0; y < frame.FrameHeight(); ++y) {
        const std::uint8_t* row = frame.RowPointer(y);
        const std::uint8_t* end = row + frame.FrameWidth();
        const std::uint8_t* first =
            std::find_if(row, end, [&](std::uint8_t p) { return p != transparent; });
        if (first == end)
            continue;
        const std::uint8_t* last =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                         [&](std::uint8_t p) { return p != transparent; })
                .base();
        bounds.Left = std::min(bounds.Left, static_cast<int>(first - row));
        bounds.Right = std::max(bounds.Right, static_cast<int>(last - row));
        bounds.Top = std::min(bounds.Top, y);
        bounds.Bottom = y + 1;
    }
    return bounds;
}

// Makes kept, in frame coordinates, the whole frame.
void KeepRectangle(TGIFFrame& frame, const host::TRect& kept) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kept.Width()) * kept.Height());
    for (int y = 0; y < kept.Height(); ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * kept.Width()],
                    frame.RowPointer(kept.Top + y) + kept.Left, kept.Width());
    // The frame only shrinks inside its old place: the logical screen stays as it is.
    TImageDescriptor descriptor = frame.Descriptor();
    descriptor.Left = static_cast<std::uint16_t>(descriptor.Left + kept.Left);
    descriptor.Top = static_cast<std::uint16_t>(descriptor.Top + kept.Top);
    descriptor.Width = static_cast<std::uint16_t>(kept.Width());
    descriptor.Height = static_cast<std::uint16_t>(kept.Height());
    frame.SetDescriptor(descriptor);
    frame.EditPixels(
        [&](std::uint8_t* edited) { std::memcpy(edited, pixels.data(), pixels.size()); });
}

} // namespace

bool ShowsNothing(TGIFFrame& frame) {
    if (frame.IsEmpty() || !frame.HasTransparency())
        return false;
    const std::uint8_t transparent = frame.ControlExtension()->TransparentIndex();
    const std::uint8_t* pixels = frame.Pixels();
    return std::all_of(pixels, pixels + frame.PixelBytes(),
                       [&](std::uint8_t p) { return p == transparent; });
}

namespace {

// CroppedBounds in frame coordinates.
host::TRect KeptRectangle(TGIFFrame& frame) {
    if (frame.IsEmpty() || !frame.HasTransparency() || frame.ControlExtension() == nullptr)
        return host::TRect{0, 0, frame.FrameWidth(), frame.FrameHeight()};
    const host::TRect kept = OpaqueBounds(frame, frame.ControlExtension()->TransparentIndex());
    return kept.IsEmpty() ? host::TRect{0, 0, 1, 1} : kept;
}

} // namespace

host::TRect CroppedBounds(TGIFFrame& frame) {
    const host::TRect kept = KeptRectangle(frame);
    return host::TRect{frame.FrameLeft() + kept.Left, frame.FrameTop() + kept.Top,
                       frame.FrameLeft() + kept.Right, frame.FrameTop() + kept.Bottom};
}

void CropTransparentBorders(TGIFFrame& frame) {
    if (frame.IsEmpty())
        return;
    const host::TRect kept = KeptRectangle(frame);
    if (kept.Width() < frame.FrameWidth() || kept.Height() < frame.FrameHeight())
        KeepRectangle(frame, kept);
}

} // namespace gifimage
