#pragma once
// Time for the whole layer. timeGetTime, Sleep, the event waits and every other blocking wait of
// the thread layer go through the current TClock. The program runs on the real clock; tests
// install a TVirtualClock, which plays seconds of animation instantly and exactly.

#include <cstdint>
#include <functional>
#include <mutex>

namespace host {

// What a thread waits for; recorded by the virtual clock so tests can pick the waits they check.
enum class TWaitKind {
    Sleep,       // Sleep
    Event,       // WaitForSingleObject on an event
    Synchronize, // a thread waiting for the main thread to run its call
    ThreadEnd,   // a thread other than the main one waiting for another thread to end
    MainThread,  // the main thread waiting while it runs the calls of other threads
};

// A wait's limit in milliseconds; kNoTimeout waits until the condition holds.
constexpr std::int64_t kNoTimeout = -1;

class TClock {
public:
    TClock() = default;
    TClock(const TClock&) = delete;
    TClock& operator=(const TClock&) = delete;
    virtual ~TClock() = default;

    // Milliseconds from an arbitrary origin; never goes back.
    virtual std::int64_t Now() = 0;

    // Blocks the calling thread until ready() holds or timeoutMs have passed; `lock` holds
    // WaitLock() on entry and on return, and ready() is only evaluated with it held. ready() must
    // have no side effects (other threads' waits may evaluate it too). Answers ready().
    virtual bool Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                      std::int64_t timeoutMs, TWaitKind kind) = 0;

    // A thread of the layer has ended; called with WaitLock() held.
    virtual void ThreadEnded() {}
};

// The system's monotonic clock.
class TRealClock final : public TClock {
public:
    std::int64_t Now() override;
    bool Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
              std::int64_t timeoutMs, TWaitKind kind) override;
};

TClock& CurrentClock();

// Installs a clock (not owned; null brings back the real clock). Raises EThread while a thread
// of the layer runs: its waits belong to the clock they started on.
void SetClock(TClock* clock);

} // namespace host

namespace host::win {

using DWORD = std::uint32_t;

// A wait or sleep without limit.
constexpr DWORD INFINITE = 0xFFFFFFFF;

std::int64_t TimeoutFromDword(DWORD timeoutMs);

// Milliseconds of the current clock as an unsigned 32-bit count that wraps after about 49.7
// days; take differences modulo 2^32.
DWORD timeGetTime();

// Blocks the calling thread for ms milliseconds (INFINITE: for ever); Sleep(0) only yields the
// rest of the time slice.
void Sleep(DWORD ms);

} // namespace host::win
