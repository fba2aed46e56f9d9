#include "gif/model/optimizing/frame_merging.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/table_choice.h"
#include "gif/model/optimizing/transparent_index.h"
#include "gif/model/saving/image_writer.h"
#include "host/core/stream.h"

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

// Whether the frame can take a transparent colour for merged pixels. A frame without a graphic
// control cannot gain one: viewers that keep the delay and disposal of the frame before for
// such a frame would then read its own zeros. A transparent index beyond its table is no
// index its pixels could be written with.
bool CanHoldMergedPixels(const TGIFFrame& frame) {
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    return control != nullptr &&
           (!frame.HasTransparency() ||
            control->TransparentIndex() < frame.EffectiveColorMap().EntryCount());
}

// The pixels of frame (one byte each, in its own row-major order) that show what the screen
// shows there already: set where previous, at the same screen position, shows the same colour.
std::vector<std::uint8_t> RepeatedPixels(TGIFFrame& frame, TGIFFrame& previous,
                                         const host::TRect& r) {
    const host::TRect a = frame.FrameBounds();
    const host::TRect b = previous.FrameBounds();
    std::vector<std::uint8_t> repeated(static_cast<std::size_t>(frame.PixelBytes()), 0);
    const std::optional<std::uint8_t> transparent =
        frame.HasTransparency()
            ? std::optional<std::uint8_t>(frame.ControlExtension()->TransparentIndex())
            : std::nullopt;
    const std::optional<std::uint8_t> previousTransparent =
        previous.HasTransparency()
            ? std::optional<std::uint8_t>(previous.ControlExtension()->TransparentIndex())
            : std::nullopt;
    const TGIFColorMap& frameTable = frame.EffectiveColorMap();
    const TGIFColorMap& previousTable = previous.EffectiveColorMap();
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* f = frame.RowPointer(y - a.Top) + (r.Left - a.Left);
        const std::uint8_t* p = previous.RowPointer(y - b.Top) + (r.Left - b.Left);
        std::uint8_t* out =
            &repeated[static_cast<std::size_t>(y - a.Top) * a.Width() + (r.Left - a.Left)];
        for (int x = 0; x < r.Width(); ++x)
            // Pixels already transparent stay so, and where previous is transparent the screen
            // shows whatever lies behind it.
            out[x] = !(transparent && f[x] == *transparent) &&
                     !(previousTransparent && p[x] == *previousTransparent) &&
                     SameColor(frameTable, f[x], previousTable, p[x]);
    }
    return repeated;
}

// Which pixels of a sequence take their other value so that the sequence changes its value
// as seldom as possible: long runs of one index are what the encoder packs best. Only a free
// pixel may take its other value (a repeated pixel the transparent one, a transparent pixel
// the colour the screen shows behind it); every other pixel keeps its own.
std::vector<std::uint8_t> SequenceChoice(const std::vector<std::uint8_t>& pixels,
                                         const std::vector<std::uint8_t>& free,
                                         const std::vector<std::uint8_t>& other) {
    const std::size_t n = free.size();
    constexpr int kNever = 1 << 30;
    // For each pixel, the choice before it (0 kept, 1 took the other value) that made the
    // fewest changes so far, bit 0 for keeping it and bit 1 for taking its other value. The
    // step has no branch: it runs for every pixel of the frame.
    std::vector<std::uint8_t> from(n, 0);
    int keep = 0;
    int take = free[0] ? 0 : kNever;
    for (std::size_t i = 1; i < n; ++i) {
        const int keepAfterKeep = keep + (pixels[i - 1] != pixels[i]);
        const int keepAfterTake = take + (other[i - 1] != pixels[i]);
        const int takeAfterKeep = keep + (pixels[i - 1] != other[i]);
        const int takeAfterTake = take + (other[i - 1] != other[i]);
        const bool keepFromTake = keepAfterTake < keepAfterKeep;
        const bool takeFromTake = takeAfterTake < takeAfterKeep;
        from[i] = static_cast<std::uint8_t>(keepFromTake | takeFromTake << 1);
        keep = keepFromTake ? keepAfterTake : keepAfterKeep;
        take = free[i] ? (takeFromTake ? takeAfterTake : takeAfterKeep) : kNever;
    }
    std::vector<std::uint8_t> chosen(n, 0);
    int s = take < keep ? 1 : 0;
    for (std::size_t i = n; i-- > 0;) {
        chosen[i] = static_cast<std::uint8_t>(s);
        s = from[i] >> s & 1;
    }
    return chosen;
}

// The smallest rectangle of the frame, in frame coordinates, that holds every pixel that must
// keep a colour: neither repeated nor transparent already. Empty when there is none.
host::TRect ChangedBounds(const TGIFFrame& frame, const std::vector<std::uint8_t>& repeated,
                          std::uint8_t transparent) {
    host::TRect bounds{frame.FrameWidth(), frame.FrameHeight(), 0, 0};
    const std::uint8_t* pixels = frame.Pixels();
    for (int y = 0; y < frame.FrameHeight(); ++y)
        for (int x = 0; x < frame.FrameWidth(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * frame.FrameWidth() + x;
            if (repeated[i] || pixels[i] == transparent)
                continue;
            bounds.Left = std::min(bounds.Left, x);
            bounds.Right = std::max(bounds.Right, x + 1);
            bounds.Top = std::min(bounds.Top, y);
            bounds.Bottom = y + 1;
        }
    return bounds;
}

// The value each pixel of the frame takes, or kKeep: every repeated pixel outside the
// rectangle of what changes becomes transparent, so that cropping can drop it, and inside it
// SequenceChoice picks the repeated pixels that do for long runs, in the order the cropped
// frame holds them, and FollowTable refines that for the encoder's table. Where fills offers
// transparent pixels a colour, the same again with them as free pixels too, and the choice
// whose codes take fewer bits wins (fills can break the runs the frame had as well as make
// them).
constexpr std::int16_t kKeep = -1;
std::vector<std::int16_t> RunFriendlyChoice(const TGIFFrame& frame,
                                            const std::vector<std::uint8_t>& repeated,
                                            const std::vector<std::int16_t>& fills,
                                            std::uint8_t transparent) {
    std::vector<std::int16_t> values(repeated.size(), kKeep);
    for (std::size_t i = 0; i < repeated.size(); ++i)
        if (repeated[i])
            values[i] = transparent;
    const host::TRect box = ChangedBounds(frame, repeated, transparent);
    if (box.IsEmpty())
        return values;
    const auto at = [&](int x, int y) {
        return static_cast<std::size_t>(y) * frame.FrameWidth() + x;
    };
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> inside;
    std::vector<std::uint8_t> free;
    std::vector<std::uint8_t> other;
    for (std::vector<std::uint8_t>* list : {&pixels, &inside, &free, &other})
        list->reserve(static_cast<std::size_t>(box.Width()) * box.Height());
    bool filling = false;
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
            const std::size_t i = at(x, y);
            const bool fill = !fills.empty() && fills[i] != kKeep;
            filling = filling || fill;
            pixels.push_back(frame.Pixels()[i]);
            inside.push_back(repeated[i]);
            free.push_back(repeated[i] || fill);
            other.push_back(fill ? static_cast<std::uint8_t>(fills[i]) : transparent);
        }
    std::vector<std::uint8_t> best;
    std::int64_t smallest = 0;
    for (const std::vector<std::uint8_t>* mayTake : {&inside, &free}) {
        if (mayTake == &free && !filling)
            break;
        std::vector<std::uint8_t> picked = SequenceChoice(pixels, *mayTake, other);
        const std::int64_t bits = FollowTable(picked, pixels, *mayTake, other);
        if (best.empty() || bits < smallest) {
            best = std::move(picked);
            smallest = bits;
        }
    }
    std::size_t k = 0;
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x, ++k)
            values[at(x, y)] = best[k] ? other[k] : kKeep;
    return values;
}

// The frame's pixels, with the values that values holds in their place.
std::vector<std::uint8_t> WithValues(const TGIFFrame& frame,
                                     const std::vector<std::int16_t>& values) {
    std::vector<std::uint8_t> pixels(frame.Pixels(), frame.Pixels() + frame.PixelBytes());
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] != kKeep)
            pixels[i] = static_cast<std::uint8_t>(values[i]);
    return pixels;
}

} // namespace

std::int64_t PixelDataSize(TGIFFrame& frame, int imageIndexBits,
                           const std::vector<std::uint8_t>& other) {
    std::vector<std::uint8_t> own;
    if (!other.empty()) {
        own.assign(frame.Pixels(), frame.Pixels() + frame.PixelBytes());
        frame.EditPixels(
            [&](std::uint8_t* pixels) { std::copy(other.begin(), other.end(), pixels); });
    }
    host::TMemoryStream stream;
    WriteFramePixels(frame, stream, imageIndexBits);
    if (!own.empty())
        frame.EditPixels([&](std::uint8_t* pixels) { std::copy(own.begin(), own.end(), pixels); });
    return stream.Size();
}

void MergeWithPrevious(TGIFFrame& frame, TGIFFrame* previous, TOptimizeOptions options) {
    TGlobalTableUse use(*frame.OwnerImage());
    MergeWithPrevious(frame, previous, options, use);
}

void MergeWithPrevious(TGIFFrame& frame, TGIFFrame* previous, TOptimizeOptions options,
                       TGlobalTableUse& use) {
    if (frame.IsEmpty() || previous == nullptr || previous->IsEmpty() ||
        DisposalOf(*previous) > DisposalKeep)
        return;
    const host::TRect a = frame.FrameBounds();
    const host::TRect b = previous->FrameBounds();
    const host::TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top),
                        std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (!r.IsEmpty())
        MergeRepeatedPixels(frame, RepeatedPixels(frame, *previous, r), options, use);
}

namespace {

// The frame's pixels merged: every repeated pixel transparent, or with OptimizeLongRuns as
// RunFriendlyChoice picks them.
std::vector<std::uint8_t> MergedPixels(const TGIFFrame& frame,
                                       const std::vector<std::uint8_t>& repeated,
                                       const std::vector<std::int16_t>& fills,
                                       TOptimizeOptions options, std::uint8_t transparent) {
    if ((options & OptimizeLongRuns) != 0)
        return WithValues(frame, RunFriendlyChoice(frame, repeated, fills, transparent));
    std::vector<std::uint8_t> pixels(frame.Pixels(), frame.Pixels() + frame.PixelBytes());
    for (std::size_t i = 0; i < repeated.size(); ++i)
        if (repeated[i])
            pixels[i] = transparent;
    return pixels;
}

} // namespace

void MergeRepeatedPixels(TGIFFrame& frame, const std::vector<std::uint8_t>& repeated,
                         TOptimizeOptions options, TGlobalTableUse& use,
                         const std::vector<std::int16_t>& fills) {
    const bool reuse = (options & OptimizeReuseIndex) != 0;
    if (!CanHoldMergedPixels(frame) ||
        std::find(repeated.begin(), repeated.end(), 1) == repeated.end() ||
        (!frame.HasTransparency() && !CanObtainTransparentIndex(frame, reuse, use)))
        return;
    // A transparent colour that costs nothing when the frame stays as it is: its own, or with
    // reuse an index of its table that it does not use. Only then can the merge be weighed.
    std::optional<std::uint8_t> transparent;
    if (frame.HasTransparency())
        transparent = frame.ControlExtension()->TransparentIndex();
    else if (reuse && UnusedIndex(frame) >= 0)
        transparent = static_cast<std::uint8_t>(UnusedIndex(frame));
    const bool weigh = (options & OptimizeMergeBySize) != 0 && transparent.has_value();
    if (!transparent)
        transparent = ObtainTransparentIndex(frame, reuse, use);
    const std::vector<std::uint8_t> merged =
        MergedPixels(frame, repeated, fills, options, *transparent);
    const std::vector<std::uint8_t> unmerged(frame.Pixels(), frame.Pixels() + frame.PixelBytes());
    frame.EditPixels(
        [&](std::uint8_t* pixels) { std::copy(merged.begin(), merged.end(), pixels); });
    if (weigh && PixelDataSize(frame, use.ImageIndexBits()) >=
                     PixelDataSize(frame, use.ImageIndexBits(), unmerged)) {
        frame.EditPixels(
            [&](std::uint8_t* pixels) { std::copy(unmerged.begin(), unmerged.end(), pixels); });
        return;
    }
    if (!frame.HasTransparency()) {
        frame.ControlExtension()->SetTransparentFlag(true);
        frame.ControlExtension()->SetTransparentIndex(*transparent);
    }
    frame.Announce(TFrameChange::PixelsChanged);
}

} // namespace gifimage
