#include "host/threads/virtual_clock.h"

#include <algorithm>

#include "host/threads/wait_state.h"

namespace host {

TVirtualClock::TVirtualClock(std::int64_t startMs) : Now_(startMs) {}

std::int64_t TVirtualClock::Now() {
    return Now_.load();
}

bool TVirtualClock::CanGoOn(const TWaiter& waiter) const {
    return (*waiter.Ready)() || (waiter.Deadline != kNoTimeout && Now_ >= waiter.Deadline);
}

// Called with WaitLock() held by a participant about to block, and when a thread ends.
void TVirtualClock::AdvanceWhenIdle() {
    int blockedParticipants = 0;
    std::int64_t earliest = kNoTimeout;
    for (const TWaiter* waiter : Waiters_) {
        if (CanGoOn(*waiter))
            return;
        if (waiter->Participant)
            ++blockedParticipants;
        if (waiter->Deadline != kNoTimeout &&
            (earliest == kNoTimeout || waiter->Deadline < earliest))
            earliest = waiter->Deadline;
    }
    // The main thread counts even when it has not waited on this clock yet.
    if (blockedParticipants < 1 + RunningThreadCount() || earliest == kNoTimeout)
        return;
    Now_ = earliest;
    WaitCondition().notify_all();
}

bool TVirtualClock::Wait(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                         std::int64_t timeoutMs, TWaitKind kind) {
    const std::int64_t start = Now_;
    const TWaiter self{&ready, timeoutMs == kNoTimeout ? kNoTimeout : start + timeoutMs,
                       IsClockParticipant()};
    Waiters_.push_back(&self);
    while (!CanGoOn(self)) {
        AdvanceWhenIdle();
        if (CanGoOn(self))
            break;
        WaitCondition().wait(lock);
    }
    Waiters_.erase(std::find(Waiters_.begin(), Waiters_.end(), &self));
    const bool signalled = ready();
    Records_.push_back(
        {std::this_thread::get_id(), kind, start, timeoutMs, Now_ - start, signalled});
    return signalled;
}

void TVirtualClock::ThreadEnded() {
    AdvanceWhenIdle();
}

void TVirtualClock::Advance(std::int64_t ms) {
    std::lock_guard<std::mutex> lock(WaitLock());
    Now_ += ms;
    WaitCondition().notify_all();
}

std::vector<TWaitRecord> TVirtualClock::Waits() const {
    std::lock_guard<std::mutex> lock(WaitLock());
    return Records_;
}

std::vector<TWaitRecord> TVirtualClock::Waits(TWaitKind kind) const {
    std::vector<TWaitRecord> chosen;
    for (const TWaitRecord& record : Waits())
        if (record.Kind == kind)
            chosen.push_back(record);
    return chosen;
}

} // namespace host
