#include "host/threads/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "host/threads/thread_error.h"
#include "host/threads/wait_state.h"

namespace host {

namespace {

TRealClock& RealClock() {
    static TRealClock& clock = *new TRealClock;
    return clock;
}

std::atomic<TClock*> Current{nullptr};

} // namespace

std::int64_t TRealClock::Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TRealClock::Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                      std::int64_t timeoutMs, TWaitKind) {
    if (timeoutMs == kNoTimeout) {
        WaitCondition().wait(lock, ready);
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return WaitCondition().wait_until(lock, deadline, ready);
}

TClock& CurrentClock() {
    TClock* clock = Current.load();
    return clock ? *clock : RealClock();
}

void SetClock(TClock* clock) {
    std::lock_guard<std::mutex> lock(WaitLock());
    if (RunningThreadCount() != 0)
        throw EThread("Cannot change the clock while threads are running");
    Current.store(clock);
}

} // namespace host

namespace host::win {

std::int64_t TimeoutFromDword(DWORD timeoutMs) {
    return timeoutMs == INFINITE ? kNoTimeout : std::int64_t{timeoutMs};
}

DWORD timeGetTime() {
    return static_cast<DWORD>(CurrentClock().Now());
}

void Sleep(DWORD ms) {
    {
        std::unique_lock<std::mutex> lock(WaitLock());
        CurrentClock().Wait(
            lock, [] { return false; }, TimeoutFromDword(ms), TWaitKind::Sleep);
    }
    if (ms == 0)
        std::this_thread::yield();
}

} // namespace host::win
