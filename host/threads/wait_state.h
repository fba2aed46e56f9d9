#pragma once
// The one lock behind every wait of the thread layer. Events, the main thread's call queue, the
// quit request and the ends of threads are all guarded by WaitLock(), and every change of them is
// announced on one condition. A single lock is what lets the virtual clock decide, atomically,
// that no waiting thread can go on and time must move.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace host {

std::mutex& WaitLock();
std::condition_variable& WaitCondition();

// Announces a change of waitable state: wakes every waiter so it re-checks its condition, and
// moves WaitStateVersion on. Call with WaitLock() held.
void NotifyWaiters();

// Changes with every NotifyWaiters; a waiter that samples it before checking its own condition
// misses no change. Read with WaitLock() held.
std::uint64_t WaitStateVersion();

// Threads of the layer (TThread) that were started and have not ended. The counting is done with
// WaitLock() held; the count can be read with or without it.
void CountThreadStarted();
void CountThreadEnded();
int RunningThreadCount();

// Marks the calling thread as a thread of the layer; called first thing on every TThread.
void MarkLayerThread();

// The threads whose waits the virtual clock waits for: the main thread and the layer's threads.
bool IsClockParticipant();

} // namespace host
