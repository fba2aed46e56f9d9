#include "host/threads/message_loop.h"

#include <mutex>

#include "host/threads/synchronize.h"
#include "host/threads/wait_state.h"

namespace host::win {

namespace {

struct TMessageLoop {
    std::function<void()> ProcessHook; // guarded by WaitLock()
    bool QuitPosted = false;           // guarded by WaitLock()
    int QuitCode = 0;
};

TMessageLoop& Loop() {
    static TMessageLoop& loop = *new TMessageLoop;
    return loop;
}

} // namespace

void SetProcessMessagesHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(WaitLock());
    Loop().ProcessHook = std::move(hook);
}

void ProcessMessages() {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        hook = Loop().ProcessHook;
    }
    if (hook)
        hook();
    else
        CheckSynchronize();
}

void PostQuitMessage(int exitCode) {
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        Loop().QuitPosted = true;
        Loop().QuitCode = exitCode;
        NotifyWaiters();
    }
    WakeMainThread();
}

bool QuitRequested() {
    std::lock_guard<std::mutex> lock(WaitLock());
    return Loop().QuitPosted;
}

std::optional<int> TakeQuitRequest() {
    std::lock_guard<std::mutex> lock(WaitLock());
    if (!Loop().QuitPosted)
        return std::nullopt;
    Loop().QuitPosted = false;
    return Loop().QuitCode;
}

bool WaitOnMainThread(const std::function<bool()>& done, DWORD timeoutMs, bool stopOnQuit) {
    TClock& clock = CurrentClock();
    const std::int64_t timeout = TimeoutFromDword(timeoutMs);
    const bool limited = timeout != kNoTimeout;
    const std::int64_t deadline = limited ? clock.Now() + timeout : 0;
    for (;;) {
        std::uint64_t seen;
        {
            std::lock_guard<std::mutex> lock(WaitLock());
            seen = WaitStateVersion();
        }
        CheckSynchronize();
        if (done())
            return true;
        std::unique_lock<std::mutex> lock(WaitLock());
        const std::int64_t left = limited ? deadline - clock.Now() : kNoTimeout;
        if ((stopOnQuit && Loop().QuitPosted) || (limited && left <= 0))
            return false;
        clock.Wait(
            lock, [seen] { return WaitStateVersion() != seen; }, left, TWaitKind::MainThread);
    }
}

} // namespace host::win
