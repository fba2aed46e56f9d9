#include "gif/model/optimizing/shared_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/transparent_index.h"

namespace gifimage {

namespace {

// Where each index the frame uses goes in the global table; nothing when a colour is not there
// or an index lies beyond the local table. The transparent index is left out.
std::optional<TColorRemap> GlobalIndices(const TGIFFrame& frame, const std::array<bool, 256>& used,
                                         std::optional<std::uint8_t> transparent) {
    const TGIFColorMap& local = frame.LocalColorMap();
    const TGIFColorMap& global = frame.OwnerImage()->GlobalColorMap();
    TColorRemap map{};
    for (int i = 0; i < 256; ++i) {
        if (!used[static_cast<std::size_t>(i)] || (transparent && i == *transparent))
            continue;
        if (i >= local.EntryCount())
            return std::nullopt;
        const TGIFColor& c = local.Entries()[i];
        const int g = global.FindColor(TripleToColor(c.Red, c.Green, c.Blue));
        if (g < 0)
            return std::nullopt;
        map[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(g);
    }
    return map;
}

// An index of the global table that none of the renumbered pixels holds, or -1.
int FreeGlobalIndex(const TGIFFrame& frame, const std::array<bool, 256>& used,
                    const TColorRemap& map, std::optional<std::uint8_t> transparent) {
    std::array<bool, 256> taken{};
    for (int i = 0; i < 256; ++i)
        if (used[static_cast<std::size_t>(i)] && !(transparent && i == *transparent))
            taken[map[static_cast<std::size_t>(i)]] = true;
    const int count = frame.OwnerImage()->GlobalColorMap().EntryCount();
    for (int g = 0; g < count; ++g)
        if (!taken[static_cast<std::size_t>(g)])
            return g;
    return -1;
}

// Adds to missing the colours that the frame's local table gives its visible pixels and the
// global table lacks, each once. An index beyond the local table shows no colour to add.
void AddMissingColors(const TGIFFrame& frame, std::vector<host::TColor>& missing) {
    const TGIFColorMap& local = frame.LocalColorMap();
    const TGIFColorMap& global = frame.OwnerImage()->GlobalColorMap();
    const std::array<bool, 256> used = HeldIndices(frame);
    const int transparent =
        frame.HasTransparency() ? frame.ControlExtension()->TransparentIndex() : -1;
    for (int i = 0; i < local.EntryCount(); ++i) {
        if (!used[static_cast<std::size_t>(i)] || i == transparent)
            continue;
        const TGIFColor& c = local.Entries()[i];
        const host::TColor color = TripleToColor(c.Red, c.Green, c.Blue);
        if (global.FindColor(color) < 0 &&
            std::find(missing.begin(), missing.end(), color) == missing.end())
            missing.push_back(color);
    }
}

} // namespace

bool JoinLocalColors(TGIFDocument& image) {
    TGIFColorMap& global = image.GlobalColorMap();
    if (global.EntryCount() == 0)
        return false;
    const std::size_t room = 256 - static_cast<std::size_t>(global.EntryCount());
    std::vector<host::TColor> missing;
    for (int i = 0; i < image.Frames().ItemCount() && missing.size() <= room; ++i) {
        const TGIFFrame& frame = *image.Frames().FrameAt(i);
        if (!frame.IsEmpty() && frame.LocalColorMap().EntryCount() > 0)
            AddMissingColors(frame, missing);
    }
    if (missing.empty() || missing.size() > room)
        return false;
    for (const host::TColor color : missing)
        global.AppendColor(color);
    global.ColorsChanged();
    return true;
}

bool MoveToGlobalTable(TGIFFrame& frame, int imageIndexBits) {
    TGIFLocalColorMap& local = frame.LocalColorMap();
    if (frame.IsEmpty() || local.EntryCount() == 0 ||
        frame.OwnerImage()->GlobalColorMap().EntryCount() == 0)
        return false;
    const std::uint8_t* pixels = frame.Pixels();
    const std::array<bool, 256> used = HeldIndices(frame);
    const std::optional<std::uint8_t> transparent =
        frame.HasTransparency()
            ? std::optional<std::uint8_t>(frame.ControlExtension()->TransparentIndex())
            : std::nullopt;
    std::optional<TColorRemap> map = GlobalIndices(frame, used, transparent);
    if (!map)
        return false;
    int newTransparent = -1;
    if (transparent) {
        newTransparent = FreeGlobalIndex(frame, used, *map, transparent);
        if (newTransparent < 0)
            return false;
        (*map)[*transparent] = static_cast<std::uint8_t>(newTransparent);
    }
    const std::int64_t before =
        3 * (std::int64_t{1} << local.BitsNeeded()) + PixelDataSize(frame, imageIndexBits);
    const std::vector<std::uint8_t> own(pixels, pixels + frame.PixelBytes());
    TGIFLocalColorMap saved(&frame);
    saved.Assign(&local);
    local.RemoveAll();
    local.ColorsChanged();
    frame.EditPixels([&](std::uint8_t* edited) {
        for (std::int64_t i = 0; i < frame.PixelBytes(); ++i)
            edited[i] = (*map)[edited[i]];
    });
    if (PixelDataSize(frame, imageIndexBits) >= before) {
        frame.EditPixels([&](std::uint8_t* edited) { std::copy(own.begin(), own.end(), edited); });
        local.Assign(&saved);
        return false;
    }
    if (transparent)
        frame.ControlExtension()->SetTransparentIndex(static_cast<std::uint8_t>(newTransparent));
    frame.Announce(TFrameChange::PixelsChanged);
    return true;
}

} // namespace gifimage
