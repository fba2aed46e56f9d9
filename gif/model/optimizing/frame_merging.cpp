#include "gif/model/optimizing/frame_merging.h"

#include <algorithm>
#include <optional>

#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/transparent_index.h"
#include "gif/model/sub_image.h"

namespace gifimage {

namespace {

// Whether index f of frame's table and index p of previous's table show the same colour.
// Indices beyond their table show no defined colour and never match.
bool SameColor(const TGIFColorMap& frameTable, std::uint8_t f, const TGIFColorMap& previousTable,
               std::uint8_t p) {
    if (f >= frameTable.EntryCount() || p >= previousTable.EntryCount())
        return false;
    if (&frameTable == &previousTable && f == p)
        return true;
    return frameTable.Entries()[f] == previousTable.Entries()[p];
}

void SetTransparency(TGIFSubImage& frame, std::uint8_t index) {
    TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (control == nullptr) {
        control = new TGIFGraphicControlExtension(&frame);
        frame.Extensions().Append(control);
    }
    control->SetTransparentFlag(true);
    control->SetTransparentIndex(index);
}

} // namespace

TGIFGraphicControlExtension* DisposingControl(const TGIFSubImage& frame) {
    const TGIFExtensionList& extensions = frame.Extensions();
    for (int k = extensions.ItemCount() - 1; k >= 0; --k)
        if (auto* control = dynamic_cast<TGIFGraphicControlExtension*>(extensions.ExtensionAt(k)))
            return control;
    return nullptr;
}

int DisposalOf(const TGIFSubImage& frame) {
    const TGIFGraphicControlExtension* control = DisposingControl(frame);
    return control ? control->DisposalMode() : int{DisposalUnspecified};
}

void MergeWithPrevious(TGIFSubImage& frame, TGIFSubImage* previous) {
    if (frame.IsEmpty() || previous == nullptr || previous->IsEmpty() ||
        DisposalOf(*previous) > DisposalKeep)
        return;
    const host::TRect a = frame.FrameBounds();
    const host::TRect b = previous->FrameBounds();
    const host::TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top),
                        std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.Left >= r.Right || r.Top >= r.Bottom)
        return;
    // The frame's transparent index, or none yet: one is obtained at the first match.
    std::optional<std::uint8_t> transparent;
    if (frame.HasTransparency())
        transparent = frame.ControlExtension()->TransparentIndex();
    else if (!CanAddTransparentColor(frame))
        return;
    const bool obtained = !transparent;
    const std::optional<std::uint8_t> previousTransparent =
        previous->HasTransparency()
            ? std::optional<std::uint8_t>(previous->ControlExtension()->TransparentIndex())
            : std::nullopt;
    const TGIFColorMap& frameTable = frame.EffectiveColorMap();
    const TGIFColorMap& previousTable = previous->EffectiveColorMap();
    bool merged = false;
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::uint8_t* f = frame.RowPointer(y - a.Top) + (r.Left - a.Left);
        const std::uint8_t* p = previous->RowPointer(y - b.Top) + (r.Left - b.Left);
        for (int x = 0; x < r.Right - r.Left; ++x) {
            if (transparent && f[x] == *transparent)
                continue;
            // There the screen shows whatever lies behind the previous frame.
            if (previousTransparent && p[x] == *previousTransparent)
                continue;
            if (!SameColor(frameTable, f[x], previousTable, p[x]))
                continue;
            if (!transparent)
                transparent = ObtainTransparentIndex(frame);
            f[x] = *transparent;
            merged = true;
        }
    }
    if (obtained && transparent)
        SetTransparency(frame, *transparent);
    if (merged) {
        frame.ReleaseFrameBitmap();
        frame.ReleaseFrameMask();
    }
}

} // namespace gifimage
