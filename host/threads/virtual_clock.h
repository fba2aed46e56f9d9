#pragma once
// A clock for tests: its time moves only when nothing else can happen.
//
// The rule: time stands still while any participant runs. The participants are the main thread
// and every thread started by a TThread; other threads may wait on the clock too but never hold
// it up. When every participant is blocked in a wait of the layer (Sleep, an event wait,
// Synchronize, WaitFor, a main-thread wait) and no waiter's condition holds, the clock jumps to
// the earliest deadline among the waiters and wakes them; Advance moves it on explicitly. All of
// this is decided under the layer's one wait lock, so a wait that a condition would end is never
// overtaken by time, and a test that plays many seconds of animation runs instantly and gives
// the same times on every run. When every participant waits without a deadline and nothing can
// signal them, time stays; that is a deadlock of the code under test, as it would be on the
// real clock.
//
// Every wait is recorded (thread, kind, start, limit, how long it lasted, whether its condition
// ended it) so a test can check each one to the millisecond.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "host/threads/clock.h"

namespace host {

struct TWaitRecord {
    std::thread::id Thread;
    TWaitKind Kind;
    std::int64_t Start;   // clock time when the wait began
    std::int64_t Timeout; // the limit asked for, kNoTimeout for none
    std::int64_t Elapsed; // clock time that passed until the wait ended
    bool Signalled;       // ended by its condition rather than by its limit
};

class TVirtualClock final : public TClock {
public:
    // startMs lets a test begin just before timeGetTime wraps.
    explicit TVirtualClock(std::int64_t startMs = 0);

    std::int64_t Now() override;
    bool Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
              std::int64_t timeoutMs, TWaitKind kind) override;
    void ThreadEnded() override;

    // Moves time on by ms from any thread; waits whose deadline is passed end.
    void Advance(std::int64_t ms);

    // The waits that have ended, in the order they ended; optionally only those of one kind.
    std::vector<TWaitRecord> Waits() const;
    std::vector<TWaitRecord> Waits(TWaitKind kind) const;

private:
    struct TWaiter {
        const std::function<bool()>* Ready;
        std::int64_t Deadline; // kNoTimeout for none
        bool Participant;
    };

    bool CanGoOn(const TWaiter& waiter) const;
    void AdvanceWhenIdle();

    // Written with WaitLock() held; Now() reads it without.
    std::atomic<std::int64_t> Now_;
    std::vector<const TWaiter*> Waiters_;
    std::vector<TWaitRecord> Records_;
};

} // namespace host
