#include "host/threads/message_loop.h"

#include "host/threads/event.h"
#include "tests/host/threads/threads_fixture.h"

namespace threadtest {
namespace {

using namespace host::win;

TEST_F(HostThreads, QuitRequestStaysPostedUntilTheLoopTakesIt) {
    EXPECT_FALSE(QuitRequested());
    EXPECT_EQ(TakeQuitRequest(), std::nullopt);
    PostQuitMessage(3);
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(TakeQuitRequest(), 3);
    EXPECT_FALSE(QuitRequested());
}

TEST_F(HostThreads, WaitOnMainThreadRunsQueuedCallsUntilDone) {
    bool painted = false;
    TLambdaThread thread([&](TLambdaThread& self) {
        Sleep(100);
        self.Synchronize([&] { painted = true; });
    });
    thread.Start();
    EXPECT_TRUE(WaitOnMainThread([&] { return painted; }));
    EXPECT_EQ(timeGetTime(), 100u);
    thread.WaitFor();
}

TEST_F(HostThreads, QuitPostedByAnotherThreadEndsTheWaitAndStaysPosted) {
    int wakes = 0;
    host::SetWakeMainThreadHook([&] { ++wakes; });
    TLambdaThread thread([](TLambdaThread&) {
        Sleep(300);
        PostQuitMessage(7);
    });
    thread.Start();
    EXPECT_FALSE(WaitOnMainThread([] { return false; }));
    EXPECT_EQ(timeGetTime(), 300u);
    EXPECT_TRUE(QuitRequested());
    thread.WaitFor();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(TakeQuitRequest(), 7);
}

TEST_F(HostThreads, WaitOnMainThreadGivesUpAtItsTimeout) {
    EXPECT_FALSE(WaitOnMainThread([] { return false; }, 250));
    EXPECT_EQ(timeGetTime(), 250u);
    EXPECT_FALSE(QuitRequested());
}

TEST_F(HostThreads, WaitForWaitsForTheEndEvenWithAQuitPosted) {
    PostQuitMessage(0);
    TLambdaThread thread([](TLambdaThread& self) {
        Sleep(100);
        self.Synchronize([] {});
    });
    thread.Start();
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_EQ(timeGetTime(), 100u);
    EXPECT_TRUE(QuitRequested());
}

TEST_F(HostThreads, ProcessMessagesRunsQueuedCallsUnlessTheHostHooksIn) {
    const HANDLE queued = CreateEvent(false, false);
    host::SetWakeMainThreadHook([queued] { SetEvent(queued); });
    bool ran = false;
    TLambdaThread thread([&](TLambdaThread& self) { self.Synchronize([&] { ran = true; }); });
    thread.Start();
    ASSERT_EQ(WaitForSingleObject(queued, INFINITE), WAIT_OBJECT_0);
    int hostRounds = 0;
    SetProcessMessagesHook([&] { ++hostRounds; });
    ProcessMessages();
    EXPECT_EQ(hostRounds, 1);
    EXPECT_FALSE(ran);
    SetProcessMessagesHook({});
    ProcessMessages();
    EXPECT_TRUE(ran);
    thread.WaitFor();
    CloseHandle(queued);
}

} // namespace
} // namespace threadtest
