#include "gif/model/optimizing/parallel_tries.h"

#include <chrono>
#include <exception>
#include <future>
#include <vector>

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
    std::vector<std::future<void>> tries;
    for (int k = 0; k < count; ++k)
        tries.push_back(std::async(std::launch::async, tryOne, k));
    std::exception_ptr tickFailure;
    for (std::future<void>& one : tries)
        while (one.wait_for(kTickInterval) != std::future_status::ready)
            TickOnce(tick, tickFailure);
    TickOnce(tick, tickFailure);
    // Every try has ended: their exceptions can be taken now without leaving a thread behind.
    for (std::future<void>& one : tries)
        one.get();
    if (tickFailure)
        std::rethrow_exception(tickFailure);
}

} // namespace gifimage
