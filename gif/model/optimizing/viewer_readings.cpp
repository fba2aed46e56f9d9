#include "gif/model/optimizing/viewer_readings.h"

#include <algorithm>

#include "gif/model/drawing/frame_pacing.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"

namespace gifimage {

namespace {

// The number of graphic controls of the frame.
int ControlCount(const TGIFSubImage& frame) {
    const TGIFExtensionList& extensions = frame.Extensions();
    int count = 0;
    for (int k = 0; k < extensions.ItemCount(); ++k)
        count +=
            dynamic_cast<const TGIFGraphicControlExtension*>(extensions.ExtensionAt(k)) != nullptr;
    return count;
}

bool Restores(int disposal) {
    return disposal >= DisposalRestoreBackground;
}

} // namespace

bool ViewersAgreeOnDisposals(const TGIFImage& image) {
    // The disposal in force for a viewer that reuses the one before when a frame leaves it
    // unsaid.
    int inherited = DisposalUnspecified;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFSubImage& frame = *image.Frames().FrameAt(i);
        const int controls = ControlCount(frame);
        if (controls > 1)
            return false;
        const int disposal =
            controls == 1 ? frame.ControlExtension()->DisposalMode() : int{DisposalUnspecified};
        if (disposal == DisposalUnspecified && Restores(inherited))
            return false;
        if (disposal != DisposalUnspecified)
            inherited = disposal;
    }
    return true;
}

int PictureFrameCount(const TGIFImage& image) {
    int count = 0;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        count += !image.Frames().FrameAt(i)->IsEmpty();
    return count;
}

bool DelayReadsAlike(int delay) {
    // Browsers raise 0 and 1 to 10, our painters raise what lies below their minimum.
    return delay >= std::max(2, MinimumFrameDelay);
}

} // namespace gifimage
