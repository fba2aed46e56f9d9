#include "host/threads/synchronize.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>

#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/thread_error.h"
#include "host/threads/wait_state.h"

namespace host {

namespace {

// One queued call. It lives on the stack of the waiting thread, which leaves only when the
// call is done or dropped.
struct TSyncCall {
    const std::function<void()>* Method = nullptr;
    TSyncCaller* Caller = nullptr;
    bool Done = false;
    bool Dropped = false;
    std::exception_ptr Error{};
};

struct TSyncQueue {
    std::deque<TSyncCall*> Calls;   // guarded by WaitLock()
    std::function<void()> WakeHook; // guarded by WaitLock()
};

// Never destroyed: an abandoned thread may still queue while static objects go away.
TSyncQueue& Queue() {
    static TSyncQueue& queue = *new TSyncQueue;
    return queue;
}

TSyncCall* TakeNextCall() {
    std::lock_guard<std::mutex> lock(WaitLock());
    if (Queue().Calls.empty())
        return nullptr;
    TSyncCall* call = Queue().Calls.front();
    Queue().Calls.pop_front();
    return call;
}

void RunCall(TSyncCall& call) {
    std::exception_ptr error;
    try {
        (*call.Method)();
    } catch (...) {
        error = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(WaitLock());
    // Moved, not copied: the main thread keeps no reference, so the exception is destroyed on
    // the worker that rethrows it, after everything it did with it.
    call.Error = std::move(error);
    call.Done = true;
    NotifyWaiters();
}

} // namespace

void Synchronize(const std::function<void()>& method, TSyncCaller* caller) {
    if (IsMainThread()) {
        method();
        return;
    }
    TSyncCall call{&method, caller};
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        if (caller && caller->Abandoned)
            throw EAbort();
        Queue().Calls.push_back(&call);
        NotifyWaiters();
    }
    WakeMainThread();
    {
        std::unique_lock<std::mutex> lock(WaitLock());
        CurrentClock().Wait(
            lock, [&call] { return call.Done || call.Dropped; }, kNoTimeout,
            TWaitKind::Synchronize);
    }
    if (call.Dropped)
        throw EAbort();
    if (call.Error)
        std::rethrow_exception(call.Error);
}

bool CheckSynchronize() {
    if (!IsMainThread())
        throw EThread("CheckSynchronize called from a thread other than the main thread");
    std::size_t waiting;
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        waiting = Queue().Calls.size();
    }
    bool ran = false;
    // Calls queued while these run wait for the next CheckSynchronize, so a busy worker cannot
    // keep the main thread here for ever.
    for (; waiting > 0; --waiting) {
        TSyncCall* call = TakeNextCall();
        if (!call)
            break;
        RunCall(*call);
        ran = true;
    }
    return ran;
}

void AbandonCaller(TSyncCaller& caller) {
    caller.Abandoned = true;
    auto& calls = Queue().Calls;
    for (TSyncCall* call : calls)
        if (call->Caller == &caller)
            call->Dropped = true;
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](TSyncCall* c) { return c->Dropped; }),
                calls.end());
    NotifyWaiters();
}

void SetWakeMainThreadHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(WaitLock());
    Queue().WakeHook = std::move(hook);
}

void WakeMainThread() {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        hook = Queue().WakeHook;
    }
    if (hook)
        hook();
}

} // namespace host
