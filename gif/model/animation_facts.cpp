#include "gif/model/animation_facts.h"

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/ns_loop_extension.h"

namespace gifimage {

int DefaultFrameDelay = 10;
int MinimumFrameDelay = 3;
int MaximumFrameDelay = 1000;

int TLoopInForce::LoopCount() const {
    return Extension != nullptr ? Extension->LoopCount() : -1;
}

TLoopInForce LoopInForce(const TGIFDocument& image) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        if (const TGIFAppExtNSLoop* loop = FrameLoopExtension(*image.Frames().FrameAt(i)))
            return {loop, i};
    return {};
}

const TGIFAppExtNSLoop* FrameLoopExtension(const TGIFFrame& frame) {
    const TGIFExtensionList& extensions = frame.Extensions();
    for (int k = 0; k < extensions.ItemCount(); ++k)
        if (const auto* loop = dynamic_cast<const TGIFAppExtNSLoop*>(extensions.ExtensionAt(k)))
            return loop;
    return nullptr;
}

TGIFGraphicControlExtension* DisposingControl(const TGIFFrame& frame) {
    const TGIFExtensionList& extensions = frame.Extensions();
    for (int k = extensions.ItemCount() - 1; k >= 0; --k)
        if (auto* control = dynamic_cast<TGIFGraphicControlExtension*>(extensions.ExtensionAt(k)))
            return control;
    return nullptr;
}

int DisposalOf(const TGIFFrame& frame) {
    const TGIFGraphicControlExtension* control = DisposingControl(frame);
    return control ? control->DisposalMode() : int{DisposalUnspecified};
}

bool LeavesFrameShown(int disposal) {
    return disposal == DisposalUnspecified || disposal == DisposalKeep;
}

bool BuildsOnPreviousPicture(int disposal) {
    return LeavesFrameShown(disposal) || disposal == DisposalRestoreBackground;
}

TFrameControl FrameControlOf(const TGIFFrame& frame) {
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (control == nullptr)
        return {};
    return {control->DelayHundredths(), control->TransparentFlag(), control->TransparentIndex(),
            control->WaitForUserInput()};
}

int FrameDelayUnits(const TGIFFrame& frame, bool threaded) {
    const int delay = FrameControlOf(frame).DelayHundredths;
    if (delay == 0)
        return DefaultFrameDelay;
    int units = std::max(delay, MinimumFrameDelay);
    if (!threaded)
        units = std::min(units, MaximumFrameDelay);
    return units;
}

} // namespace gifimage
