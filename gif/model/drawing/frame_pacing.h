#pragma once
// How long an animation waits between frames. A GIF gives each frame's delay in hundredths of a
// second; painters count 12 ms per unit, which is how the pictures were meant to look on the
// timers of the desktops they were made for. Every wait is reckoned against the one before it,
// so that half of the time by which painting, building or scheduling overran a wait is taken
// off the next one and an animation keeps its pace.

#include <cstdint>

#include "gif/model/animation_facts.h"
#include "host/threads/clock.h"

namespace gifimage {

// Milliseconds per delay unit at 100 % speed. The delay of each frame, and the library's
// defaults for it, are the animation's facts (animation_facts.h).
extern int DelayUnitMs;

// One wait before a frame.
struct TFrameWait {
    bool Unlimited = false; // until the painter's event is set
    std::int32_t Ms = 0;    // otherwise; 0 or below: no wait (a synchronous painter waits 1 ms)
};

// The timing state of one pass of a painter. All times are the 32-bit timeGetTime
// milliseconds; their differences are taken modulo 2^32, so a wait across the wrap is timed
// right.
class TFramePacing {
public:
    // playbackSpeed in percent: 100 plays as stored, 0 holds every frame, below 0 never waits.
    TFramePacing(int playbackSpeed, bool threaded, host::win::DWORD now);

    // The wait before the next frame, given the delay in units that the frame before set.
    TFrameWait NextWait(int pendingDelayUnits, host::win::DWORD now);

    // A threaded painter's wait was cut short by its event: the next overrun counts from now.
    void WokenAt(host::win::DWORD now);

private:
    int PlaybackSpeed_;
    bool Threaded_;
    host::win::DWORD LastTime_;
    std::int32_t PlannedWait_ = 0;
};

} // namespace gifimage
