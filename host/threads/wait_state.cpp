#include "host/threads/wait_state.h"

#include <atomic>

#include "host/threads/main_thread.h"

namespace host {

namespace {

struct TWaitState {
    std::mutex Lock;
    std::condition_variable Changed;
    std::uint64_t Version = 0;
    // Changed under the lock, read with or without it.
    std::atomic<int> RunningThreads = 0;
};

// Never destroyed: a thread abandoned at shutdown may still wait while static objects go away.
TWaitState& State() {
    static TWaitState& state = *new TWaitState;
    return state;
}

thread_local bool LayerThread = false;

} // namespace

std::mutex& WaitLock() {
    return State().Lock;
}
std::condition_variable& WaitCondition() {
    return State().Changed;
}

void NotifyWaiters() {
    ++State().Version;
    State().Changed.notify_all();
}

std::uint64_t WaitStateVersion() {
    return State().Version;
}

void CountThreadStarted() {
    ++State().RunningThreads;
}
void CountThreadEnded() {
    --State().RunningThreads;
}

int RunningThreadCount() {
    return State().RunningThreads.load();
}

void MarkLayerThread() {
    LayerThread = true;
}

bool IsClockParticipant() {
    return LayerThread || IsMainThread();
}

} // namespace host
