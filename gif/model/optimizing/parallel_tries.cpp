#include "gif/model/optimizing/parallel_tries.h"

#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include "host/threads/worker_pool.h"

namespace gifimage {

namespace {

constexpr std::chrono::milliseconds kTickInterval{10};

// Runs tick, keeping its first exception in failure and not running it again after one.
void TickOnce(const std::function<void()>& tick, std::exception_ptr& failure) {
    if (failure)
        return;
    try {
        tick();
    } catch (...) {
        failure = std::current_exception();
    }
}

void RunOneAfterAnother(int count, const std::function<void(int)>& tryOne,
                        const std::function<void()>& tick) {
    for (int k = 0; k < count; ++k) {
        tryOne(k);
        tick();
    }
}

} // namespace

void RunTries(int count, bool together, const std::function<void(int)>& tryOne,
              const std::function<void()>& tick) {
    if (!together || count < 2) {
        RunOneAfterAnother(count, tryOne, tick);
        return;
    }
    host::TWorkerPool& pool = host::TWorkerPool::Shared(count);
    std::vector<host::TPoolTicket> tries;
    for (int k = 0; k < count; ++k)
        tries.push_back(pool.Submit([&tryOne, k] { tryOne(k); }));
    std::exception_ptr tickFailure;
    for (const host::TPoolTicket& one : tries)
        while (!one.Done()) {
            std::this_thread::sleep_for(kTickInterval);
            TickOnce(tick, tickFailure);
        }
    TickOnce(tick, tickFailure);
    // Every try has ended: their exceptions can be taken now without leaving a job behind.
    for (host::TPoolTicket& one : tries)
        one.Wait();
    if (tickFailure)
        std::rethrow_exception(tickFailure);
}

} // namespace gifimage
