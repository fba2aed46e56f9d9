#pragma once
// Running the independent tries of an optimisation level side by side. Each try works on a
// document of its own; the calling thread meanwhile keeps telling progress, so that handlers
// run on the caller's thread as they always do.

#include <functional>

namespace gifimage {

// Runs try(0) to try(count - 1), side by side on the process's worker pool when together is set and
// one after another on this thread otherwise. Meanwhile this thread calls tick() every few
// milliseconds, and once more when every try has ended. Returns only when every try has
// ended, and then raises the first exception that a try or a tick raised (a tick that raises
// is not called again).
void RunTries(int count, bool together, const std::function<void(int)>& tryOne,
              const std::function<void()>& tick);

} // namespace gifimage
