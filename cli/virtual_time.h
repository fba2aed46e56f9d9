#pragma once
// Commands that play an animation play it on a clock of their own while they run: the delays
// pass at once, exactly as they would on screen.

#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/virtual_clock.h"

namespace gifimage::cli {

// Makes the calling thread the main thread and puts a virtual clock in place while it lives.
class TVirtualTime {
public:
    TVirtualTime() {
        host::SetMainThread();
        host::SetClock(&Clock_);
    }
    ~TVirtualTime() { host::SetClock(nullptr); }
    TVirtualTime(const TVirtualTime&) = delete;
    TVirtualTime& operator=(const TVirtualTime&) = delete;

private:
    host::TVirtualClock Clock_;
};

} // namespace gifimage::cli
