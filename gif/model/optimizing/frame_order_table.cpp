#include "gif/model/optimizing/frame_order_table.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"

namespace gifimage {

void SortGlobalTableByFrames(TGIFDocument& image) {
    TGIFColorMap& global = image.GlobalColorMap();
    const int count = global.EntryCount();
    if (count <= 1 || (global.User() != nullptr && !global.User()->TableSortable()))
        return;
    TColorUsage uses{};
    global.CountUsage(uses);
    std::array<int, 256> frames{};
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFFrame& frame = *image.Frames().FrameAt(i);
        if (&frame.EffectiveColorMap() != &global)
            continue;
        TColorUsage own{};
        frame.CountTableUsage(own, count);
        // The transparent index stays in the table even where no pixel shows it.
        if (frame.HasTransparency() && frame.ControlExtension()->TransparentIndex() < count) {
            const std::size_t transparent = frame.ControlExtension()->TransparentIndex();
            ++own[transparent].UsageCount;
            ++uses[transparent].UsageCount;
        }
        for (int k = 0; k < count; ++k)
            frames[static_cast<std::size_t>(k)] += own[static_cast<std::size_t>(k)].UsageCount > 0;
    }
    std::array<int, 256> order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) {
        const auto at = [](int k) { return static_cast<std::size_t>(k); };
        if (frames[at(a)] != frames[at(b)])
            return frames[at(a)] > frames[at(b)];
        return uses[at(a)].UsageCount > uses[at(b)].UsageCount;
    });
    TColorRemap map;
    std::iota(map.begin(), map.end(), 0);
    std::array<TGIFColor, 256> colors;
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        const int old = order[static_cast<std::size_t>(k)];
        map[static_cast<std::size_t>(old)] = static_cast<std::uint8_t>(k);
        colors[static_cast<std::size_t>(k)] = global.Entries()[old];
        if (uses[static_cast<std::size_t>(old)].UsageCount > 0)
            kept = k + 1;
    }
    global.RemapPixels(map);
    global.RemoveAll();
    for (int k = 0; k < kept; ++k) {
        const TGIFColor& c = colors[static_cast<std::size_t>(k)];
        global.AppendColor(TripleToColor(c.Red, c.Green, c.Blue));
    }
}

} // namespace gifimage
