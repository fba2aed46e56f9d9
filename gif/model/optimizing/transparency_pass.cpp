// Pass B: transparency that no pixel uses, and restoring disposals whose effect is invisible
// because the next frame paints over all of it.

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/backdrop_check.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/optimizing/screen_model.h"
#include "gif/model/optimizing/transparent_index.h"
#include "gif/model/optimizing/viewer_readings.h"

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
    return !next.IsEmpty() && !next.HasTransparency() &&
           (disposal == DisposalUnspecified || disposal == DisposalKeep ||
            disposal == DisposalRestoreBackground) &&
           Contains(next.FrameBounds(), frame.FrameBounds());
}

} // namespace

void DropNeedlessTransparency(TOptimizerRun& run) {
    for (int i = 0; i < run.FrameCount(); ++i) {
        run.Step();
        bool dropped = false;
        run.Locked([&] {
            TGIFFrame& frame = *run.Image().Frames().FrameAt(i);
            // Some viewers restore the area of a frame with a transparent colour to
            // transparency, and that of a frame without one to the background colour.
            if (!frame.HasTransparency() || DisposalOf(frame) == DisposalRestoreBackground)
                return;
            TGIFGraphicControlExtension& control = *frame.ControlExtension();
            dropped =
                !ContainsIndex(frame.Pixels(), control.TransparentIndex(), frame.PixelBytes());
            if (dropped)
                control.SetTransparentFlag(false);
        });
        if (dropped)
            run.Report();
    }
}

void DropHiddenDisposals(TOptimizerRun& run) {
    bool judged = false;
    std::vector<bool> backdropOnly;
    run.Locked([&] {
        judged = !HasUnknownDisposal(run.Image()) && ViewersAgreeOnDisposals(run.Image());
        // Each frame is judged on the animation as it stands: a disposal that becomes "keep"
        // leaves every picture, and so every later judgement, as it was.
        if (judged)
            backdropOnly = UnrestoredPixelsShowNothing(
                run.Image(), std::vector<host::TRect>(static_cast<std::size_t>(run.FrameCount())));
    });
    if (!judged) {
        run.Step(std::max(run.FrameCount() - 1, 0));
        return;
    }
    for (int i = 0; i + 1 < run.FrameCount(); ++i) {
        run.Step();
        bool restores = false;
        run.Locked([&] {
            TGIFFrame& frame = *run.Image().Frames().FrameAt(i);
            const int disposal = DisposalOf(frame);
            restores = disposal == DisposalRestoreBackground || disposal == DisposalRestorePrevious;
            if (restores && (backdropOnly[static_cast<std::size_t>(i)] ||
                             DisposalIsHidden(frame, *run.Image().Frames().FrameAt(i + 1))))
                // Written as "keep": a viewer that reads 0 as "the disposal of the frame
                // before" would restore again.
                DisposingControl(frame)->SetDisposalMode(DisposalKeep);
        });
        if (restores)
            run.Report();
    }
}

} // namespace gifimage
