#include "gif/model/animation_facts.h"

#include <algorithm>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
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

int TGIFDocument::LoopCount() const {
    return LoopInForce(*this).LoopCount();
}

void TGIFDocument::SetLoopCount(int count) {
    if (count < -1 || count > 0xFFFF)
        RaiseGIFError(messages::sBadLoopCount);
    const TLoopInForce loop = LoopInForce(*this);
    if (count < 0) {
        if (loop.Extension != nullptr)
            Frames().FrameAt(loop.FrameIndex)->Extensions().FreeAt(
                Frames().FrameAt(loop.FrameIndex)->Extensions().IndexOf(loop.Extension));
        return;
    }
    if (loop.Extension != nullptr) {
        loop.Extension->SetLoopCount(static_cast<std::uint16_t>(count));
        return;
    }
    if (Frames().ItemCount() == 0)
        return;
    TGIFFrame& first = *Frames().FrameAt(0);
    auto looping = std::make_unique<TGIFAppExtNSLoop>(&first);
    looping->SetLoopCount(static_cast<std::uint16_t>(count));
    first.Extensions().Insert(0, std::move(looping));
}

TLoopInForce LoopInForce(const TGIFDocument& image) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        if (TGIFAppExtNSLoop* loop = FrameLoopExtension(*image.Frames().FrameAt(i)))
            return {loop, i};
    return {};
}

TGIFAppExtNSLoop* FrameLoopExtension(const TGIFFrame& frame) {
    const TGIFExtensionList& extensions = frame.Extensions();
    for (int k = 0; k < extensions.ItemCount(); ++k)
        if (auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(extensions.ExtensionAt(k)))
            return loop;
    return nullptr;
}

TGIFGraphicControlExtension* DisposingControl(const TGIFFrame& frame) {
    return frame.LastControlExtension();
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
