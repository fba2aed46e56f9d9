// The tries of a level side by side: each runs once, the ticks stay on the caller's thread, and
// a failure is raised only once every try has ended.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gif/model/optimizing/parallel_tries.h"

namespace gifimage {
namespace {

TEST(RunTries, EachTryRunsOnceTogetherOrInTurnAndTicksStayOnTheCallersThread) {
    for (const bool together : {true, false}) {
        std::vector<std::atomic<int>> runs(5);
        const std::thread::id caller = std::this_thread::get_id();
        int ticks = 0;
        RunTries(
            5, together, [&](int k) { ++runs[static_cast<std::size_t>(k)]; },
            [&] {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                ++ticks;
            });
        for (const std::atomic<int>& count : runs)
            EXPECT_EQ(count.load(), 1) << together;
        EXPECT_GE(ticks, 1) << together;
    }
}

TEST(RunTries, AFailureIsRaisedOnceEveryTryHasEnded) {
    std::atomic<int> ended{0};
    EXPECT_THROW(RunTries(
                     4, true,
                     [&](int k) {
                         if (k == 0)
                             throw std::runtime_error("first");
                         // The others outlast the failure: they must still end first.
                         std::this_thread::sleep_for(std::chrono::milliseconds(30));
                         ++ended;
                     },
                     [] {}),
                 std::runtime_error);
    EXPECT_EQ(ended.load(), 3);
}

TEST(RunTries, ATickThatRaisesIsNotCalledAgainAndItsExceptionFollows) {
    int ticks = 0;
    EXPECT_THROW(RunTries(
                     2, true,
                     [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(40)); },
                     [&] {
                         ++ticks;
                         throw std::logic_error("tick");
                     }),
                 std::logic_error);
    EXPECT_EQ(ticks, 1);
}

} // namespace
} // namespace gifimage
