#include "gif/model/drawing/frame_pacing.h"

#include <algorithm>

#include "gif/model/graphic_control_extension.h"
#include "gif/model/sub_image.h"
#include "host/core/mul_div.h"

namespace gifimage {

int DelayUnitMs = 12;
int DefaultFrameDelay = 10;
int MinimumFrameDelay = 3;
int MaximumFrameDelay = 1000;

int FrameDelayUnits(const TGIFSubImage& frame, bool threaded) {
    const TGIFGraphicControlExtension* control = frame.ControlExtension();
    if (control == nullptr || control->DelayHundredths() == 0)
        return DefaultFrameDelay;
    int units = std::max<int>(control->DelayHundredths(), MinimumFrameDelay);
    if (!threaded)
        units = std::min(units, MaximumFrameDelay);
    return units;
}

TFramePacing::TFramePacing(int playbackSpeed, bool threaded, host::win::DWORD now)
    : PlaybackSpeed_(playbackSpeed), Threaded_(threaded), LastTime_(now) {}

TFrameWait TFramePacing::NextWait(int pendingDelayUnits, host::win::DWORD now) {
    TFrameWait wait;
    if (PlaybackSpeed_ > 0) {
        // How far the time since the last wait began went past the wait planned then; C++
        // division truncates toward zero, as the halving must.
        const auto overrun = static_cast<std::int32_t>(now - LastTime_ - PlannedWait_);
        wait.Ms =
            host::win::MulDiv(pendingDelayUnits * DelayUnitMs - overrun / 2, 100, PlaybackSpeed_);
        PlannedWait_ = wait.Ms;
    } else if (Threaded_) {
        // Paused: the frame stays until the painter is woken. Below 0: no waiting at all.
        wait.Unlimited = PlaybackSpeed_ == 0;
    } else {
        // A synchronous painter holds up its caller, so even a paused one goes on at last.
        wait.Ms = MaximumFrameDelay * DelayUnitMs;
    }
    LastTime_ = now;
    return wait;
}

void TFramePacing::WokenAt(host::win::DWORD now) {
    PlannedWait_ = 0;
    LastTime_ = now;
}

} // namespace gifimage
