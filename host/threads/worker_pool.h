#pragma once
// TWorkerPool: a few threads that run jobs handed to them, for work that splits into pieces
// independent of each other (the frames of a GIF are separate coded streams). Submit queues a
// job and returns its ticket; the ticket's Wait blocks until the job ran and raises again what it
// raised. A waiter whose job no worker has started yet runs it itself, so a job may submit and
// wait for jobs of its own on the same pool without ever running out of threads.
//
// Threads: Submit, Wait, Done and Cancel may be called from any thread. The jobs run on the
// workers or on a waiting thread; what they touch is theirs to guard.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

class TWorkerPool;

// The state of one submitted job, shared by its ticket and the pool's queue.
struct TPoolJob {
    enum class TState { Queued, Running, Done, Dropped };
    std::function<void()> Work;
    TState State = TState::Queued;
    std::exception_ptr Error;
};

// A submitted job, waited for (or dropped) through its ticket. A ticket must be waited for or
// cancelled before what the job uses goes away; the pool outlives its tickets.
class TPoolTicket {
public:
    TPoolTicket() = default;

    // Blocks until the job ran, running it on this thread when no worker has started it; raises
    // again what the job raised. Returns at once for a cancelled job.
    void Wait();
    // Whether the job has ended, run or dropped (Wait would not block).
    bool Done() const;
    // Drops the job if no thread has started it, else waits for it to end, its error dropped.
    // Afterwards the job no longer runs and no longer uses anything.
    void Cancel();
    bool Valid() const { return Job_ != nullptr; }

private:
    friend class TWorkerPool;
    TPoolTicket(TWorkerPool* pool, std::shared_ptr<TPoolJob> job)
        : Pool_(pool), Job_(std::move(job)) {}
    // Run or dropped; asked with the pool's mutex held.
    bool Ended() const;

    TWorkerPool* Pool_ = nullptr;
    std::shared_ptr<TPoolJob> Job_;
};

class TWorkerPool {
public:
    // Starts workers threads (at least one).
    explicit TWorkerPool(int workers);
    // Runs the jobs still queued, then ends the workers.
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    int WorkerCount() const;
    // Adds workers until there are at least count.
    void Grow(int count);
    TPoolTicket Submit(std::function<void()> work);

    // The process's shared pool, grown to at least workers threads: started on first use, so a
    // program that never splits its work starts no thread.
    static TWorkerPool& Shared(int workers);

private:
    friend class TPoolTicket;
    void WorkerLoop();
    // Runs a job this thread has claimed, records its end and wakes the waiters.
    void Run(TPoolJob& job, std::unique_lock<std::mutex>& lock);

    mutable std::mutex Mutex_;
    std::condition_variable JobQueued_;
    std::condition_variable JobDone_;
    std::deque<std::shared_ptr<TPoolJob>> Queue_;
    std::vector<std::thread> Workers_;
    bool Stopping_ = false;
};

} // namespace host
