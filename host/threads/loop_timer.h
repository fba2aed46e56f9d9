#pragma once
// Single-shot timers of the main thread's message loop. A host whose loop has timers of its own
// (the calendar's) offers them here, so that code on the main thread can be called back at a
// given time without a thread of its own and without polling: one wake-up when the time has
// come. Without such a host there are no loop timers, and callers keep to their threads.

#include <cstdint>
#include <functional>
#include <memory>

namespace host {

// One timer of the host's loop. Main thread only, and so is its callback, which the host's loop
// runs (never from inside Start or Stop).
class TLoopTimer {
public:
    TLoopTimer() = default;
    TLoopTimer(const TLoopTimer&) = delete;
    TLoopTimer& operator=(const TLoopTimer&) = delete;
    // Cancels a pending call; the timer may be destroyed inside its own callback.
    virtual ~TLoopTimer() = default;

    // Calls the callback once, delayMs milliseconds (0 or more) from now on the layer's clock;
    // a timer already started is set anew.
    virtual void Start(std::int32_t delayMs) = 0;
    virtual void Stop() = 0;
};

using TLoopTimerFactory = std::function<std::unique_ptr<TLoopTimer>(std::function<void()> due)>;

// The host installs its timers on the main thread, and takes them out again before its loop
// goes; an empty factory removes them.
void SetLoopTimerFactory(TLoopTimerFactory factory);
bool HasLoopTimers();
// A timer that calls due; null when the host has no loop timers. Main thread.
std::unique_ptr<TLoopTimer> NewLoopTimer(std::function<void()> due);

} // namespace host
