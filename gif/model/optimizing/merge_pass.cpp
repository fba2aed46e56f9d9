// Pass C: each frame merged into the picture the screen shows when it is drawn.

#include "gif/model/graphic_control_extension.h"
#include "gif/model/image.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/sub_image.h"

namespace gifimage {

namespace {

// The frame whose picture the screen holds when frame index is drawn: the one before it,
// passing over frames that restore the previous picture, which leave the screen as they
// found it.
TGIFSubImage* PictureBefore(TGIFImage& image, int index) {
    int p = index - 1;
    while (p > 0 && DisposalOf(*image.Frames().FrameAt(p)) == DisposalRestorePrevious)
        --p;
    return image.Frames().FrameAt(p);
}

} // namespace

void MergeFrames(TOptimizerRun& run) {
    TGIFImage& image = run.Image();
    // The repetitions start at the looping frame, over the picture the last frame left rather
    // than the one before it: that frame keeps its pixels.
    const int loopStart = LoopStartFrame(image);
    // From the last frame to the first, so that each frame is compared with a frame that has
    // not been merged yet and still shows all of its picture.
    for (int i = run.FrameCount() - 1; i >= 1; --i) {
        run.Step();
        if (i != loopStart)
            MergeWithPrevious(*image.Frames().FrameAt(i), PictureBefore(image, i), run.Options());
        run.Report();
    }
}

} // namespace gifimage
