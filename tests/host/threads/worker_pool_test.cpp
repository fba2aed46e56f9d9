// The worker pool: every job runs once, its error reaches its waiter, a waiter runs a job no
// worker has started, so jobs that wait for jobs of their own never run out of threads, and a
// cancelled job that has not started never runs.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "host/threads/worker_pool.h"

namespace {

using host::TPoolTicket;
using host::TWorkerPool;

TEST(HostThreadsWorkerPool, EveryJobRunsOnceAndItsErrorReachesItsWaiter) {
    TWorkerPool pool(3);
    std::vector<int> results(100, 0);
    std::vector<TPoolTicket> tickets;
    for (int i = 0; i < 100; ++i)
        tickets.push_back(pool.Submit([&results, i] {
            if (i == 42)
                throw std::runtime_error("job 42");
            results[static_cast<std::size_t>(i)] += i;
        }));
    for (int i = 0; i < 100; ++i) {
        if (i == 42) {
            EXPECT_THROW(tickets[42].Wait(), std::runtime_error);
            continue;
        }
        tickets[static_cast<std::size_t>(i)].Wait();
        EXPECT_TRUE(tickets[static_cast<std::size_t>(i)].Done());
        EXPECT_EQ(results[static_cast<std::size_t>(i)], i);
    }
}

// With its one worker held up, the pool's queued jobs run on the threads that wait for them.
TEST(HostThreadsWorkerPool, AWaiterRunsAJobNoWorkerHasStarted) {
    TWorkerPool pool(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    TPoolTicket blocker = pool.Submit([released] { released.wait(); });
    std::thread::id ranOn;
    TPoolTicket queued = pool.Submit([&ranOn] { ranOn = std::this_thread::get_id(); });
    queued.Wait();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    release.set_value();
    blocker.Wait();
}

TEST(HostThreadsWorkerPool, JobsThatWaitForJobsOfTheirOwnFinishOnOneWorker) {
    TWorkerPool pool(1);
    std::atomic<int> leaves = 0;
    std::vector<TPoolTicket> parents;
    for (int p = 0; p < 4; ++p)
        parents.push_back(pool.Submit([&pool, &leaves] {
            std::vector<TPoolTicket> children;
            for (int c = 0; c < 4; ++c)
                children.push_back(pool.Submit([&leaves] { ++leaves; }));
            for (TPoolTicket& child : children)
                child.Wait();
        }));
    for (TPoolTicket& parent : parents)
        parent.Wait();
    EXPECT_EQ(leaves, 16);
}

TEST(HostThreadsWorkerPool, ACancelledJobThatHasNotStartedNeverRuns) {
    TWorkerPool pool(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started = false;
    TPoolTicket blocker = pool.Submit([&started, released] {
        started = true;
        released.wait();
    });
    bool ran = false;
    TPoolTicket dropped = pool.Submit([&ran] { ran = true; });
    dropped.Cancel();
    while (!started)
        std::this_thread::yield();
    release.set_value();
    // Cancelling a running job waits for its end.
    blocker.Cancel();
    EXPECT_TRUE(blocker.Done());
    EXPECT_FALSE(ran);
}

// The shared pool grows to what is asked of it and never shrinks.
TEST(HostThreadsWorkerPool, TheSharedPoolGrowsToTheLargestRequest) {
    TWorkerPool& pool = TWorkerPool::Shared(3);
    EXPECT_GE(pool.WorkerCount(), 3);
    EXPECT_EQ(&TWorkerPool::Shared(2), &pool);
    EXPECT_GE(pool.WorkerCount(), 3);
}

} // namespace
