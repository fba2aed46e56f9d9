#include "gif/model/drawing/frame_pacing.h"

#include <algorithm>

#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "host/core/mul_div.h"

namespace gifimage {

int DelayUnitMs = 12;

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
