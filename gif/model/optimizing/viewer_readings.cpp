#include "gif/model/optimizing/viewer_readings.h"

#include <algorithm>

#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"

namespace gifimage {

namespace {

// The number of graphic controls of the frame.
int ControlCount(const TGIFFrame& frame) {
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

bool ViewersAgreeOnDisposals(const TGIFDocument& image) {
    // The disposal in force for a viewer that reuses the one before when a frame leaves it
    // unsaid.
    int inherited = DisposalUnspecified;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFFrame& frame = *image.Frames().FrameAt(i);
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

int PictureFrameCount(const TGIFDocument& image) {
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
