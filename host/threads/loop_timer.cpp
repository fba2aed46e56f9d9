#include "host/threads/loop_timer.h"

namespace host {

namespace {

// Set and read on the main thread only.
TLoopTimerFactory& Factory() {
    static TLoopTimerFactory& factory = *new TLoopTimerFactory;
    return factory;
}

} // namespace

void SetLoopTimerFactory(TLoopTimerFactory factory) {
    Factory() = std::move(factory);
}

bool HasLoopTimers() {
    return static_cast<bool>(Factory());
}

std::unique_ptr<TLoopTimer> NewLoopTimer(std::function<void()> due) {
    if (!Factory())
        return nullptr;
    return Factory()(std::move(due));
}

} // namespace host
