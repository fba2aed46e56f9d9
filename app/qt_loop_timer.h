#pragma once
// The loop timers of host/ on Qt: each one a precise single-shot QTimer of the main thread, so
// that a painter on the message loop wakes the program once per frame, at the frame's time.

#include <functional>
#include <memory>

#include "host/threads/loop_timer.h"

namespace lumette {

// On the main thread, with the QCoreApplication there.
std::unique_ptr<host::TLoopTimer> NewQtLoopTimer(std::function<void()> due);

} // namespace lumette
