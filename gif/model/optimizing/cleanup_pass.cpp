// The clean-up pass: what shows nothing goes: invisible extensions, looping extensions that no
// painter reads, graphic controls that only repeat the defaults, and empty frames at the end.

#include "gif/model/comment_extension.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/text_extension.h"
#include "gif/model/unknown_app_extension.h"
#include "gif/model/unknown_extension.h"

namespace gifimage {

namespace {

// keepLoop: the frame's first looping extension is the one a painter honours. It reads the
// first one it meets, on whichever frame, and starts the repetitions there; every other one
// is never read.
void DropInvisibleExtensions(TGIFFrame& frame, bool keepLoop) {
    TGIFExtensionList& extensions = frame.Extensions();
    for (int k = 0; k < extensions.ItemCount();) {
        const TGIFExtension& extension = *extensions.ExtensionAt(k);
        const bool loop = dynamic_cast<const TGIFAppExtNSLoop*>(&extension) != nullptr;
        if (IsInvisibleExtension(extension) || (loop && !keepLoop)) {
            extensions.FreeAt(k);
            continue;
        }
        keepLoop = keepLoop && !loop;
        ++k;
    }
}

// A graphic control that says what a frame without one means anyway: the default delay, no
// transparency, no waiting, and a disposal that keeps the picture.
bool IsNeedlessControl(const TGIFGraphicControlExtension& control, int frames) {
    return (control.DelayHundredths() == 0 || frames == 1) && !control.TransparentFlag() &&
           !control.WaitForUserInput() &&
           (control.DisposalMode() < DisposalRestoreBackground || frames == 1);
}

} // namespace

bool IsInvisibleExtension(const TGIFExtension& extension) {
    return dynamic_cast<const TGIFCommentExtension*>(&extension) ||
           dynamic_cast<const TGIFTextExtension*>(&extension) ||
           dynamic_cast<const TGIFUnknownAppExtension*>(&extension) ||
           dynamic_cast<const TGIFUnknownExtension*>(&extension);
}

void CleanUpFrames(TOptimizerRun& run) {
    TGIFDocument& image = run.Image();
    const int frames = run.FrameCount();
    const int loopStart = LoopStartFrame(image);
    for (int i = frames - 1; i >= 0; --i) {
        TGIFFrame& frame = *image.Frames().FrameAt(i);
        // A still picture does not loop.
        DropInvisibleExtensions(frame, frames > 1 && i == loopStart);
        // A frame's only graphic control, that is: with several, each says something.
        if (TGIFGraphicControlExtension* control = frame.ControlExtension();
            control && control == DisposingControl(frame) && IsNeedlessControl(*control, frames))
            frame.Extensions().FreeAt(frame.Extensions().IndexOf(control));
        // A painter ends its pass at an empty frame, so only empty frames after the last
        // picture can go without showing the frames behind them.
        if (frame.IsEmpty() && frame.Extensions().ItemCount() == 0 && i == run.FrameCount() - 1)
            image.Frames().FreeAt(i);
    }
    run.Report();
}

} // namespace gifimage
