#include "host/threads/worker_pool.h"

#include <algorithm>

namespace host {

TWorkerPool::TWorkerPool(int workers) {
    Grow(std::max(workers, 1));
}

TWorkerPool::~TWorkerPool() {
    {
        std::lock_guard lock(Mutex_);
        Stopping_ = true;
    }
    JobQueued_.notify_all();
    for (std::thread& worker : Workers_)
        worker.join();
}

int TWorkerPool::WorkerCount() const {
    std::lock_guard lock(Mutex_);
    return static_cast<int>(Workers_.size());
}

void TWorkerPool::Grow(int count) {
    std::lock_guard lock(Mutex_);
    while (static_cast<int>(Workers_.size()) < count)
        Workers_.emplace_back([this] { WorkerLoop(); });
}

TPoolTicket TWorkerPool::Submit(std::function<void()> work) {
    auto job = std::make_shared<TPoolJob>();
    job->Work = std::move(work);
    {
        std::lock_guard lock(Mutex_);
        Queue_.push_back(job);
    }
    JobQueued_.notify_one();
    return TPoolTicket(this, std::move(job));
}

TWorkerPool& TWorkerPool::Shared(int workers) {
    static TWorkerPool pool(1);
    pool.Grow(workers);
    return pool;
}

void TWorkerPool::WorkerLoop() {
    std::unique_lock lock(Mutex_);
    for (;;) {
        JobQueued_.wait(lock, [this] { return Stopping_ || !Queue_.empty(); });
        if (Queue_.empty())
            return;
        const std::shared_ptr<TPoolJob> job = std::move(Queue_.front());
        Queue_.pop_front();
        // A waiter may have taken the job already, or its ticket dropped it.
        if (job->State == TPoolJob::TState::Queued)
            Run(*job, lock);
    }
}

void TWorkerPool::Run(TPoolJob& job, std::unique_lock<std::mutex>& lock) {
    job.State = TPoolJob::TState::Running;
    lock.unlock();
    std::exception_ptr error;
    try {
        job.Work();
    } catch (...) {
        error = std::current_exception();
    }
    // What the job captured goes before its end is told: a waiter may free what it refers to.
    job.Work = nullptr;
    lock.lock();
    job.Error = error;
    job.State = TPoolJob::TState::Done;
    JobDone_.notify_all();
}

void TPoolTicket::Wait() {
    std::unique_lock lock(Pool_->Mutex_);
    if (Job_->State == TPoolJob::TState::Queued)
        Pool_->Run(*Job_, lock);
    Pool_->JobDone_.wait(lock, [this] { return Ended(); });
    if (Job_->Error)
        std::rethrow_exception(Job_->Error);
}

bool TPoolTicket::Done() const {
    std::lock_guard lock(Pool_->Mutex_);
    return Ended();
}

bool TPoolTicket::Ended() const {
    return Job_->State == TPoolJob::TState::Done || Job_->State == TPoolJob::TState::Dropped;
}

void TPoolTicket::Cancel() {
    std::unique_lock lock(Pool_->Mutex_);
    if (Job_->State == TPoolJob::TState::Queued) {
        Job_->State = TPoolJob::TState::Dropped;
        // Released here, not when a worker finally pops it: the captures may hold resources.
        std::function<void()> work = std::move(Job_->Work);
        lock.unlock();
        return;
    }
    Pool_->JobDone_.wait(lock, [this] { return Ended(); });
    Job_->Error = nullptr;
}

} // namespace host
