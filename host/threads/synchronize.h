#pragma once
// The main thread's queue of calls. A worker thread hands a call to the main thread with
// Synchronize and blocks until the main thread has run it; the main thread runs the queue with
// CheckSynchronize in its idle time and whenever it waits for other threads. The wake hook lets
// the host's event loop know that calls are waiting.

#include <functional>

namespace host {

// A thread's membership in the queue. Once it is abandoned, its queued calls are dropped and its
// later calls are refused, so nothing it asks for ever runs on the main thread again. Guarded by
// WaitLock().
struct TSyncCaller {
    bool Abandoned = false;
};

// Runs method on the main thread: at once when called there, else queued, blocking the calling
// thread until the main thread has run it. An exception raised by the method is raised again in
// the calling thread. Raises EAbort when the caller is abandoned before its call ran.
void Synchronize(const std::function<void()>& method, TSyncCaller* caller = nullptr);

// On the main thread: runs the calls that were queued when it started, in the order they were
// queued, and answers whether it ran any. Raises EThread on any other thread.
bool CheckSynchronize();

// Marks the caller abandoned and drops its queued calls; their Synchronize raises EAbort. Called
// with WaitLock() held, so the caller's owner can decide its own fate in the same step.
void AbandonCaller(TSyncCaller& caller);

// Called from the queuing thread after each call is queued, and when a quit is requested, so
// the host can wake its event loop (which then runs CheckSynchronize and looks at the quit
// request). An empty function removes the hook.
void SetWakeMainThreadHook(std::function<void()> hook);
void WakeMainThread();

} // namespace host
