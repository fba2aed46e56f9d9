#include "gif/model/optimizing/backdrop_check.h"

#include <algorithm>

#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/screen_model.h"

namespace gifimage {

namespace {

bool Inside(const host::TRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Whether every pixel of frame's area outside kept that next leaves alone shows the backdrop.
bool NextLeavesOnlyBackdrop(const TScreenModel& screen, const TGIFFrame& frame,
                            const host::TRect& kept, const TGIFFrame& next) {
    const TScreenModel::TPalette palette = TScreenModel::PaletteOf(next);
    const host::TRect r = next.FrameBounds();
    // Whether next paints the screen pixel (x, y).
    const auto paints = [&](int x, int y) {
        return Inside(r, x, y) &&
               palette[next.Pixels()[static_cast<std::size_t>(y - r.Top) * r.Width() +
                                     (x - r.Left)]] != TScreenModel::kBackdrop;
    };
    bool onlyBackdrop = true;
    screen.ForEachSpan(
        screen.Area(frame), [&](int x, int y, int count, const TScreenModel::TPixel* shown) {
            for (int k = 0; k < count && onlyBackdrop; ++k)
                onlyBackdrop = Inside(kept, x + k, y) || shown[k] == TScreenModel::kBackdrop ||
                               paints(x + k, y);
        });
    return onlyBackdrop;
}

} // namespace

std::vector<bool> UnrestoredPixelsShowNothing(TGIFDocument& image,
                                              const std::vector<host::TRect>& kept) {
    const int n = image.Frames().ItemCount();
    std::vector<bool> candidates(static_cast<std::size_t>(n), false);
    for (int i = 0; i + 1 < n; ++i) {
        const int next = DisposalOf(*image.Frames().FrameAt(i + 1));
        candidates[static_cast<std::size_t>(i)] =
            DisposalOf(*image.Frames().FrameAt(i)) == DisposalRestoreBackground &&
            !image.Frames().FrameAt(i + 1)->IsEmpty() && BuildsOnPreviousPicture(next);
    }
    // Playing the screen costs every pixel of every frame: not for nothing.
    if (std::find(candidates.begin(), candidates.end(), true) == candidates.end())
        return candidates;
    TScreenModel screen(image);
    const bool settled = screen.Play(nullptr, [&](int i) {
        std::vector<bool>::reference candidate = candidates[static_cast<std::size_t>(i)];
        if (candidate)
            candidate = NextLeavesOnlyBackdrop(screen, *image.Frames().FrameAt(i),
                                               kept[static_cast<std::size_t>(i)],
                                               *image.Frames().FrameAt(i + 1));
    });
    return settled ? candidates : std::vector<bool>(candidates.size(), false);
}

} // namespace gifimage
