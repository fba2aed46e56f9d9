#include "host/threads/event.h"

#include "tests/host/threads/threads_fixture.h"

namespace threadtest {
namespace {

using namespace host::win;

TEST_F(HostThreads, AutoResetEventLetsOneWaitThroughPerSet) {
    const HANDLE event = CreateEvent(false, true);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0); // set at creation
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);  // the wait reset it
    SetEvent(event);
    SetEvent(event); // sets do not add up
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    SetEvent(event);
    ResetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST_F(HostThreads, ManualResetEventStaysSetUntilReset) {
    const HANDLE event = CreateEvent(true, false);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ResetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST_F(HostThreads, TimedWaitEndsAtItsLimitToTheMillisecond) {
    const HANDLE event = CreateEvent(false, false);
    const DWORD limits[] = {1, 36, 120, 600, 60000};
    std::int64_t now = 0;
    for (DWORD limit : limits) {
        EXPECT_EQ(WaitForSingleObject(event, limit), WAIT_TIMEOUT);
        now += limit;
        EXPECT_EQ(timeGetTime(), DWORD(now));
    }
    const auto waits = Clock.Waits(host::TWaitKind::Event);
    ASSERT_EQ(waits.size(), std::size(limits));
    std::int64_t start = 0;
    for (std::size_t i = 0; i < waits.size(); ++i) {
        EXPECT_EQ(waits[i].Start, start);
        EXPECT_EQ(waits[i].Timeout, limits[i]);
        EXPECT_EQ(waits[i].Elapsed, limits[i]);
        EXPECT_FALSE(waits[i].Signalled);
        start += limits[i];
    }
    CloseHandle(event);
}

TEST_F(HostThreads, SettingTheEventCutsAWaitShort) {
    for (DWORD limit : {DWORD{60000}, INFINITE}) {
        SCOPED_TRACE(limit);
        const HANDLE event = CreateEvent(false, false);
        const std::int64_t start = Clock.Now();
        DWORD result = 0;
        TLambdaThread waiter([&](TLambdaThread&) { result = WaitForSingleObject(event, limit); });
        waiter.Start();
        Sleep(250);
        SetEvent(event);
        waiter.WaitFor();
        EXPECT_EQ(result, WAIT_OBJECT_0);
        const auto waits = Clock.Waits(host::TWaitKind::Event);
        ASSERT_FALSE(waits.empty());
        EXPECT_EQ(waits.back().Start, start);
        EXPECT_EQ(waits.back().Elapsed, 250);
        EXPECT_TRUE(waits.back().Signalled);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT); // the wait took the set
        CloseHandle(event);
    }
}

TEST_F(HostThreads, OneSetReleasesOneOfTwoWaiters) {
    const HANDLE event = CreateEvent(false, false);
    std::atomic<int> released{0};
    const auto wait = [&](TLambdaThread&) {
        if (WaitForSingleObject(event, INFINITE) == WAIT_OBJECT_0)
            ++released;
    };
    TLambdaThread first(wait);
    TLambdaThread second(wait);
    first.Start();
    second.Start();
    Sleep(10); // both are waiting once time has moved
    SetEvent(event);
    Sleep(10);
    EXPECT_EQ(released, 1);
    SetEvent(event);
    first.WaitFor();
    second.WaitFor();
    EXPECT_EQ(released, 2);
    CloseHandle(event);
}

TEST_F(HostThreads, ClosedOrUnknownHandlesFail) {
    EXPECT_EQ(WaitForSingleObject(0, 0), WAIT_FAILED);
    const int live = LiveEventCount();
    const HANDLE event = CreateEvent(false, false);
    EXPECT_EQ(LiveEventCount(), live + 1);
    EXPECT_TRUE(CloseHandle(event));
    EXPECT_EQ(LiveEventCount(), live);
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_FALSE(SetEvent(event));
    EXPECT_FALSE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_FAILED);
    const HANDLE next = CreateEvent(false, false);
    EXPECT_NE(next, event); // never reused
    CloseHandle(next);
}

TEST_F(HostThreads, ClosingAnEventEndsAWaitOnItWithFailure) {
    const HANDLE event = CreateEvent(false, false);
    DWORD result = 0;
    TLambdaThread waiter([&](TLambdaThread&) { result = WaitForSingleObject(event, INFINITE); });
    waiter.Start();
    Sleep(5);
    CloseHandle(event);
    waiter.WaitFor();
    EXPECT_EQ(result, WAIT_FAILED);
}

} // namespace
} // namespace threadtest
