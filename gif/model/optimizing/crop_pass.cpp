// Pass D: transparent borders cropped, and frames that show nothing deleted where that leaves
// the animation as it was.

#include <unordered_set>
#include <vector>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/backdrop_check.h"
#include "gif/model/optimizing/frame_cropping.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/optimizing/screen_model.h"
#include "gif/model/optimizing/viewer_readings.h"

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
// frame the repetitions start at, and the two delays must fit into one. Both must have a
// delay of their own that every viewer waits as it is, since only such delays add up; and
// next, the frame that follows once this one is gone (-1 for none), must have a graphic
// control, since a frame without one takes the delay of the frame before in some viewers.
// delays holds each frame's delay as the pass will leave it (-1 without a graphic control).
bool CanDelete(TGIFDocument& image, int index, int next, const std::vector<int>& delays,
               bool cleanup) {
    if (index == 0)
        return false;
    TGIFFrame& frame = *image.Frames().FrameAt(index);
    const TGIFFrame& previous = *image.Frames().FrameAt(index - 1);
    const int disposal = DisposalOf(frame);
    const int delay = delays[static_cast<std::size_t>(index)];
    const int before = delays[static_cast<std::size_t>(index - 1)];
    return frame.ControlExtension() != nullptr && previous.ControlExtension() != nullptr &&
           !previous.IsEmpty() && DisposalOf(previous) <= DisposalKeep &&
           (disposal <= DisposalKeep || disposal == DisposalRestorePrevious) &&
           !frame.ControlExtension()->WaitForUserInput() &&
           OnlyNeedlessExtensions(frame, cleanup) && DelayReadsAlike(before) &&
           DelayReadsAlike(delay) && before + delay <= kMaximumDelay &&
           (next < 0 || image.Frames().FrameAt(next)->ControlExtension() != nullptr);
}

std::vector<int> Delays(const TGIFDocument& image) {
    std::vector<int> delays;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFGraphicControlExtension* control = image.Frames().FrameAt(i)->ControlExtension();
        delays.push_back(control ? control->DelayHundredths() : -1);
    }
    return delays;
}

// The frames deleted go, and the frames before them get the time for which they showed their
// picture; at once, so that the animation never shows the time twice.
void DeleteFrames(TGIFDocument& image, const std::unordered_set<const TGIFItem*>& deleted,
                  const std::vector<int>& delays) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        if (TGIFGraphicControlExtension* control = image.Frames().FrameAt(i)->ControlExtension();
            control && control->DelayHundredths() != delays[static_cast<std::size_t>(i)])
            control->SetDelayHundredths(
                static_cast<std::uint16_t>(delays[static_cast<std::size_t>(i)]));
    image.Frames().FreeWhere([&](const TGIFItem& item) { return deleted.count(&item) > 0; });
}

// For every frame, whether a frame that restores the background may be cropped: it restores
// its whole area, and cropping it would leave earlier pictures standing in the border, unless
// the border shows the backdrop anyway or the next frame paints over it.
std::vector<bool> CroppableRestores(TGIFDocument& image, bool viewersAgree) {
    if (!viewersAgree || HasUnknownDisposal(image))
        return std::vector<bool>(static_cast<std::size_t>(image.Frames().ItemCount()), false);
    std::vector<host::TRect> kept;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        kept.push_back(CroppedBounds(*image.Frames().FrameAt(i)));
    return UnrestoredPixelsShowNothing(image, kept);
}

} // namespace

void CropFrames(TOptimizerRun& run) {
    TGIFDocument& image = run.Image();
    const bool cleanup = run.Has(OptimizeCleanup);
    bool viewersAgree = false;
    std::vector<bool> croppable;
    std::vector<int> delays;
    int pictures = 0;
    run.Locked([&] {
        viewersAgree = ViewersAgreeOnDisposals(image);
        croppable = CroppableRestores(image, viewersAgree);
        delays = Delays(image);
        pictures = PictureFrameCount(image);
    });
    // The frames to delete go together at the end; until then every index stays as it is.
    std::unordered_set<const TGIFItem*> deleted;
    int next = -1;
    // From the last frame to the first, so that a frame's time can pass on to the frame
    // before, and from there further.
    for (int i = run.FrameCount() - 1; i >= 0; --i) {
        run.Step();
        bool reported = false;
        run.Locked([&] {
            TGIFFrame& frame = *image.Frames().FrameAt(i);
            if (frame.IsEmpty() || !frame.HasTransparency())
                return;
            reported = true;
            if (DisposalOf(frame) != DisposalRestoreBackground ||
                croppable[static_cast<std::size_t>(i)])
                CropTransparentBorders(frame);
            // An animation stays one: a still shows neither the time nor the repetitions.
            const bool stillAnAnimation = pictures - static_cast<int>(deleted.size()) > 2;
            if (viewersAgree && stillAnAnimation && ShowsNothing(frame) &&
                CanDelete(image, i, next, delays, cleanup)) {
                delays[static_cast<std::size_t>(i - 1)] += delays[static_cast<std::size_t>(i)];
                deleted.insert(&frame);
            }
        });
        if (reported)
            run.Report();
        if (deleted.count(image.Frames().FrameAt(i)) == 0)
            next = i;
    }
    if (!deleted.empty())
        run.Locked([&] { DeleteFrames(image, deleted, delays); });
}

} // namespace gifimage
