#include "host/threads/clock.h"

#include "host/threads/event.h"
#include "tests/host/threads/threads_fixture.h"

namespace threadtest {
namespace {

using namespace host::win;

TEST_F(HostThreads, SleepTakesExactlyItsTimeOnTheVirtualClock) {
    Sleep(250);
    EXPECT_EQ(timeGetTime(), 250u);
    Sleep(0); // only yields
    EXPECT_EQ(timeGetTime(), 250u);
    const auto waits = Clock.Waits(host::TWaitKind::Sleep);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].Start, 0);
    EXPECT_EQ(waits[0].Elapsed, 250);
    EXPECT_EQ(waits[1].Start, 250);
    EXPECT_EQ(waits[1].Elapsed, 0);
}

TEST_F(HostThreads, TimeGetTimeWrapsAfter32Bits) {
    host::TVirtualClock nearWrap(0xFFFFFF00);
    host::SetClock(&nearWrap);
    const DWORD before = timeGetTime();
    EXPECT_EQ(before, 0xFFFFFF00u);
    Sleep(0x200);
    EXPECT_EQ(timeGetTime(), 0x100u);
    EXPECT_EQ(DWORD(timeGetTime() - before), 0x200u); // differences hold modulo 2^32
    host::SetClock(&Clock);
}

TEST_F(HostThreads, AdvanceMovesTimeWhileTheMainThreadRuns) {
    const HANDLE event = CreateEvent(false, false);
    DWORD result = 0;
    TLambdaThread waiter([&](TLambdaThread&) { result = WaitForSingleObject(event, 30); });
    waiter.Start();
    Sleep(10);         // time moved, so the waiter is in its wait
    Clock.Advance(50); // the main thread runs: only Advance moves time now
    EXPECT_EQ(timeGetTime(), 60u);
    waiter.WaitFor();
    EXPECT_EQ(result, WAIT_TIMEOUT);
    const auto waits = Clock.Waits(host::TWaitKind::Event);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].Elapsed, 60); // it ends when time passes its limit, not at the limit
    CloseHandle(event);
}

TEST_F(HostThreads, ClockCannotChangeWhileAThreadRuns) {
    const HANDLE release = CreateEvent(false, false);
    TLambdaThread waiter([&](TLambdaThread&) { WaitForSingleObject(release, INFINITE); });
    waiter.Start();
    EXPECT_THROW(host::SetClock(nullptr), host::EThread);
    SetEvent(release);
    waiter.WaitFor();
    CloseHandle(release);
}

// The real clock, checked only from below: waits never end early.
TEST_F(HostThreads, RealClockWaitsAtLeastTheirTime) {
    host::SetClock(nullptr);
    const HANDLE event = CreateEvent(false, false);
    const DWORD start = timeGetTime();
    Sleep(20);
    const DWORD slept = timeGetTime();
    EXPECT_GE(DWORD(slept - start), 20u);
    EXPECT_EQ(WaitForSingleObject(event, 20), WAIT_TIMEOUT);
    EXPECT_GE(DWORD(timeGetTime() - slept), 20u);
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    CloseHandle(event);
}

} // namespace
} // namespace threadtest
