// The crop pass: transparent borders cropped, and frames that show nothing deleted where that
// leaves the animation as it was.

#include <vector>

#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/backdrop_check.h"
#include "gif/model/optimizing/frame_cropping.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/optimizing/screen_model.h"

namespace gifimage {

namespace {

// The largest delay a graphic control can hold.
constexpr int kMaximumDelay = 0xFFFF;

// Whether deleting the frame loses nothing but its graphic control: the cleanup, when it runs,
// deletes the extensions that show nothing anyway.
bool OnlyNeedlessExtensions(const TGIFFrame& frame, bool cleanup) {
    const TGIFExtensionList& extensions = frame.Extensions();
    for (int k = 0; k < extensions.ItemCount(); ++k) {
        const TGIFExtension* extension = extensions.ExtensionAt(k);
        if (extension != frame.ControlExtension() && !(cleanup && IsInvisibleExtension(*extension)))
            return false;
    }
    return true;
}

// Whether frame index, which shows nothing of its own, can go with its time added to the frame
// before. That frame must keep its picture (so the screen shows the same before and during
// this frame), this frame must leave it as it is, must wait for no user input, must not be the
// frame the repetitions start at, and the two delays must fit into one.
bool CanDelete(TGIFDocument& image, int index, bool cleanup) {
    if (index == 0)
        return false;
    TGIFFrame& frame = *image.Frames().FrameAt(index);
    const TGIFFrame& previous = *image.Frames().FrameAt(index - 1);
    const int disposal = DisposalOf(frame);
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    return !previous.IsEmpty() && DisposalOf(previous) <= DisposalKeep &&
           (disposal <= DisposalKeep || disposal == DisposalRestorePrevious) &&
           !(control && control->WaitForUserInput()) && OnlyNeedlessExtensions(frame, cleanup) &&
           FrameDelayUnits(previous, true) + FrameDelayUnits(frame, true) <= kMaximumDelay;
}

// The frame before gets the time for which both frames showed its picture.
void GiveTimeToPrevious(TGIFDocument& image, int index) {
    TGIFFrame& frame = *image.Frames().FrameAt(index);
    TGIFFrame& previous = *image.Frames().FrameAt(index - 1);
    const int delay = FrameDelayUnits(previous, true) + FrameDelayUnits(frame, true);
    previous.MakeControlExtension().SetDelayHundredths(static_cast<std::uint16_t>(delay));
}

} // namespace

// For every frame, whether a frame that restores the background may be cropped: it restores
// its whole area, and cropping it would leave earlier pictures standing in the border, unless
// the border shows the backdrop anyway or the next frame paints over it.
std::vector<bool> CroppableRestores(TGIFDocument& image) {
    if (HasUnknownDisposal(image))
        return std::vector<bool>(static_cast<std::size_t>(image.Frames().ItemCount()), false);
    std::vector<host::TRect> kept;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        kept.push_back(CroppedBounds(*image.Frames().FrameAt(i)));
    return UnrestoredPixelsShowNothing(image, kept);
}

void CropFrames(TOptimizerRun& run) {
    TGIFDocument& image = run.Image();
    const bool cleanup = run.Has(OptimizeCleanup);
    const std::vector<bool> croppable = CroppableRestores(image);
    // From the last frame to the first: deleting a frame moves only the frames after it.
    for (int i = run.FrameCount() - 1; i >= 0; --i) {
        run.Step();
        TGIFFrame& frame = *image.Frames().FrameAt(i);
        if (frame.IsEmpty() || !frame.HasTransparency())
            continue;
        if (DisposalOf(frame) != DisposalRestoreBackground ||
            croppable[static_cast<std::size_t>(i)])
            CropTransparentBorders(frame);
        if (ShowsNothing(frame) && CanDelete(image, i, cleanup)) {
            GiveTimeToPrevious(image, i);
            image.Frames().FreeAt(i);
        }
        run.Report();
    }
}

} // namespace gifimage
