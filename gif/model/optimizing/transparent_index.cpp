#include "gif/model/optimizing/transparent_index.h"

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"

namespace gifimage {

namespace {

bool FrameHoldsIndex(const TGIFFrame& frame, std::uint8_t index) {
    return ContainsIndex(frame.Pixels(), index, frame.PixelBytes());
}

// Whether some frame whose effective table is table holds index among its pixels.
bool TableUsersHoldIndex(const TGIFDocument& image, const TGIFColorMap& table, int index) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFFrame& frame = *image.Frames().FrameAt(i);
        if (&frame.EffectiveColorMap() == &table && FrameHoldsIndex(frame, index))
            return true;
    }
    return false;
}

// The transparent index of another frame of the global table that this frame can use as well:
// inside the table, and held by none of this frame's own pixels (they would turn transparent).
int SharedGlobalIndex(const TGIFFrame& frame) {
    const TGIFDocument& image = *frame.OwnerImage();
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFFrame& other = *image.Frames().FrameAt(i);
        if (&other == &frame || !other.HasTransparency() || other.LocalColorMap().EntryCount() > 0)
            continue;
        const std::uint8_t index = other.ControlExtension()->TransparentIndex();
        if (index < image.GlobalColorMap().EntryCount() && !FrameHoldsIndex(frame, index))
            return index;
    }
    return -1;
}

} // namespace

bool ContainsIndex(const std::uint8_t* bytes, std::uint8_t value, std::int64_t count) {
    return count > 0 && std::find(bytes, bytes + count, value) != bytes + count;
}

bool CanAddTransparentColor(const TGIFFrame& frame) {
    const TGIFColorMap& table = frame.EffectiveColorMap();
    const int count = table.EntryCount();
    return count > 0 && count < 256 && !TableUsersHoldIndex(*frame.OwnerImage(), table, count);
}

int UnusedIndex(const TGIFFrame& frame) {
    bool used[256] = {};
    const std::uint8_t* pixels = frame.Pixels();
    for (std::int64_t i = 0; i < frame.PixelBytes(); ++i)
        used[pixels[i]] = true;
    const int count = frame.EffectiveColorMap().EntryCount();
    for (int index = 0; index < count; ++index)
        if (!used[index])
            return index;
    return -1;
}

bool CanObtainTransparentIndex(const TGIFFrame& frame, bool reuse) {
    return CanAddTransparentColor(frame) || (reuse && UnusedIndex(frame) >= 0);
}

std::uint8_t ObtainTransparentIndex(TGIFFrame& frame, bool reuse) {
    if (reuse)
        if (const int unused = UnusedIndex(frame); unused >= 0)
            return static_cast<std::uint8_t>(unused);
    if (frame.LocalColorMap().EntryCount() > 0)
        return static_cast<std::uint8_t>(frame.LocalColorMap().AppendColor(host::clBlack));
    if (const int shared = SharedGlobalIndex(frame); shared >= 0)
        return static_cast<std::uint8_t>(shared);
    return static_cast<std::uint8_t>(
        frame.OwnerImage()->GlobalColorMap().AppendColor(host::clBlack));
}

} // namespace gifimage
