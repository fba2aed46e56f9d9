// The transparency pass: transparency that no pixel uses, and restoring disposals whose effect is
// invisible because the next frame paints over all of it.

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/backdrop_check.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/optimizing/screen_model.h"
#include "gif/model/optimizing/transparent_index.h"

namespace gifimage {

namespace {

bool Contains(const host::TRect& outer, const host::TRect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// Whether what frame's disposal restores is painted over by next before anyone sees it. next
// must be opaque, drawn, and cover all of frame; and next must not restore the previous
// picture itself, since that picture is the one frame's disposal leaves.
bool DisposalIsHidden(const TGIFFrame& frame, const TGIFFrame& next) {
    const int disposal = DisposalOf(next);
    return !next.IsEmpty() && !next.HasTransparency() && BuildsOnPreviousPicture(disposal) &&
           Contains(next.FrameBounds(), frame.FrameBounds());
}

} // namespace

void DropNeedlessTransparency(TOptimizerRun& run) {
    for (int i = 0; i < run.FrameCount(); ++i) {
        run.Step();
        TGIFFrame& frame = *run.Image().Frames().FrameAt(i);
        if (!frame.HasTransparency())
            continue;
        TGIFGraphicControlExtension& control = *frame.ControlExtension();
        if (!ContainsIndex(frame.Pixels(), control.TransparentIndex(), frame.PixelBytes())) {
            control.SetTransparentFlag(false);
            run.Report();
        }
    }
}

void DropHiddenDisposals(TOptimizerRun& run) {
    if (HasUnknownDisposal(run.Image())) {
        run.Step(std::max(run.FrameCount() - 1, 0));
        return;
    }
    // Each frame is judged on the animation as it stands: a disposal that becomes "keep" leaves
    // every picture, and so every later judgement, as it was.
    const std::vector<bool> backdropOnly = UnrestoredPixelsShowNothing(
        run.Image(), std::vector<host::TRect>(static_cast<std::size_t>(run.FrameCount())));
    for (int i = 0; i + 1 < run.FrameCount(); ++i) {
        run.Step();
        TGIFFrame& frame = *run.Image().Frames().FrameAt(i);
        const int disposal = DisposalOf(frame);
        if (disposal != DisposalRestoreBackground && disposal != DisposalRestorePrevious)
            continue;
        if (backdropOnly[static_cast<std::size_t>(i)] ||
            DisposalIsHidden(frame, *run.Image().Frames().FrameAt(i + 1)))
            DisposingControl(frame)->SetDisposalMode(DisposalUnspecified);
        run.Report();
    }
}

} // namespace gifimage
