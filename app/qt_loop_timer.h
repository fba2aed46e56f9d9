#pragma once
// The loop timers of host/ on Qt: each one a precise single-shot QTimer of the main thread, so
// that a painter on the message loop wakes the program once per frame, at the frame's time.

#include <functional>
#include <memory>

#include "host/threads/loop_timer.h"

namespace lumette {

// On the main thread, with the QCoreApplication there.
std::unique_ptr<host::TLoopTimer> NewQtLoopTimer(std::function<void()> due);

// Runs action on the main thread once the step of the loop timer that is firing now has
// returned, before the event loop goes on, and answers true; answers false outside a step and
// runs nothing. What a painter's step changed is shown then, without another turn of the loop.
bool RunAfterLoopStep(std::function<void()> action);

} // namespace lumette
