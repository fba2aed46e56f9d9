#include "gif/model/optimizing/transparent_index.h"

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"

namespace gifimage {

namespace {

bool UsesGlobalTable(const TGIFFrame& frame) {
    return frame.LocalColorMap().EntryCount() == 0;
}

// The transparent index of another frame of the global table that this frame can use as well:
// inside the table, and held by none of this frame's own pixels (they would turn transparent).
int SharedGlobalIndex(const TGIFFrame& frame, const TGlobalTableUse& use) {
    const std::array<bool, 256> held = HeldIndices(frame);
    const int count = frame.OwnerImage()->GlobalColorMap().EntryCount();
    for (const std::uint8_t index : use.TransparentIndices())
        if (index < count && !held[index])
            return index;
    return -1;
}

} // namespace

std::array<bool, 256> HeldIndices(const TGIFFrame& frame) {
    std::array<bool, 256> held{};
    const std::uint8_t* pixels = frame.Pixels();
    for (std::int64_t i = 0; i < frame.PixelBytes(); ++i)
        held[pixels[i]] = true;
    return held;
}

TGlobalTableUse::TGlobalTableUse(const TGIFDocument& image)
    : ImageIndexBits_(image.MaxIndexBits()) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFFrame& frame = *image.Frames().FrameAt(i);
        if (!UsesGlobalTable(frame))
            continue;
        const std::array<bool, 256> held = HeldIndices(frame);
        for (std::size_t v = 0; v < held.size(); ++v)
            Held_[v] = Held_[v] || held[v];
        if (frame.HasTransparency())
            AddTransparent(frame.ControlExtension()->TransparentIndex());
    }
}

void TGlobalTableUse::AddTransparent(std::uint8_t index) {
    if (!IsTransparent_[index])
        Transparent_.push_back(index);
    IsTransparent_[index] = true;
}

bool ContainsIndex(const std::uint8_t* bytes, std::uint8_t value, std::int64_t count) {
    return count > 0 && std::find(bytes, bytes + count, value) != bytes + count;
}

bool CanAddTransparentColor(const TGIFFrame& frame, const TGlobalTableUse& use) {
    const int count = frame.EffectiveColorMap().EntryCount();
    if (count == 0 || count >= 256)
        return false;
    // A local table has one user, the frame itself.
    return UsesGlobalTable(frame) ? !use.Holds(count) : !HeldIndices(frame)[count];
}

int UnusedIndex(const TGIFFrame& frame) {
    const std::array<bool, 256> used = HeldIndices(frame);
    const int count = frame.EffectiveColorMap().EntryCount();
    for (int index = 0; index < count; ++index)
        if (!used[static_cast<std::size_t>(index)])
            return index;
    return -1;
}

bool CanObtainTransparentIndex(const TGIFFrame& frame, bool reuse, const TGlobalTableUse& use) {
    return CanAddTransparentColor(frame, use) || (reuse && UnusedIndex(frame) >= 0);
}

namespace {

int FindTransparentIndex(TGIFFrame& frame, bool reuse, const TGlobalTableUse& use) {
    if (const int unused = reuse ? UnusedIndex(frame) : -1; unused >= 0)
        return unused;
    if (!UsesGlobalTable(frame))
        return frame.LocalColorMap().AppendColor(host::clBlack);
    const int shared = SharedGlobalIndex(frame, use);
    return shared >= 0 ? shared : frame.OwnerImage()->GlobalColorMap().AppendColor(host::clBlack);
}

} // namespace

std::uint8_t ObtainTransparentIndex(TGIFFrame& frame, bool reuse, TGlobalTableUse& use) {
    const auto index = static_cast<std::uint8_t>(FindTransparentIndex(frame, reuse, use));
    if (UsesGlobalTable(frame))
        use.AddTransparent(index);
    return index;
}

} // namespace gifimage
