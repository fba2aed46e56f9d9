#include <string>
#include <vector>

#include "host/threads/event.h"
#include "tests/host/threads/threads_fixture.h"

namespace threadtest {
namespace {

using namespace host::win;

TEST_F(HostThreads, SynchronizeOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    host::Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(host::CheckSynchronize());
}

TEST_F(HostThreads, SynchronizeBlocksTheWorkerUntilTheMainThreadRunsTheCall) {
    std::atomic<bool> after{false};
    std::thread::id ranOn;
    TLambdaThread thread([&](TLambdaThread& self) {
        self.Synchronize([&] { ranOn = std::this_thread::get_id(); });
        after = true;
    });
    thread.Start();
    // Time moves only while the worker is blocked too, so it is still inside its call.
    Sleep(1000);
    EXPECT_FALSE(after);
    EXPECT_TRUE(host::CheckSynchronize());
    thread.WaitFor();
    EXPECT_TRUE(after);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    const auto waits = Clock.Waits(host::TWaitKind::Synchronize);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].Thread, thread.ThreadID());
    EXPECT_EQ(waits[0].Elapsed, 1000);
}

TEST_F(HostThreads, CheckSynchronizeRunsQueuedCallsInTheirOrder) {
    std::vector<std::string> order;
    const HANDLE queued = CreateEvent(false, false);
    host::SetWakeMainThreadHook([queued] { SetEvent(queued); });
    TLambdaThread first(
        [&](TLambdaThread& self) { self.Synchronize([&] { order.push_back("first"); }); });
    TLambdaThread second(
        [&](TLambdaThread& self) { self.Synchronize([&] { order.push_back("second"); }); });
    first.Start();
    ASSERT_EQ(WaitForSingleObject(queued, INFINITE), WAIT_OBJECT_0);
    second.Start();
    ASSERT_EQ(WaitForSingleObject(queued, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(host::CheckSynchronize());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(host::CheckSynchronize());
    first.WaitFor();
    second.WaitFor();
    CloseHandle(queued);
}

TEST_F(HostThreads, WakeHookIsCalledFromTheQueuingThreadForEveryCall) {
    std::vector<std::thread::id> wokenFrom; // written by the worker only
    host::SetWakeMainThreadHook([&] { wokenFrom.push_back(std::this_thread::get_id()); });
    TLambdaThread thread([](TLambdaThread& self) {
        for (int call = 0; call < 3; ++call)
            self.Synchronize([] {});
    });
    thread.Start();
    thread.WaitFor();
    EXPECT_EQ(wokenFrom, std::vector<std::thread::id>(3, thread.ThreadID()));
}

TEST_F(HostThreads, ExceptionOfASynchronizedCallIsRaisedInTheWorker) {
    std::string caught;
    TLambdaThread thread([&](TLambdaThread& self) {
        try {
            self.Synchronize([] { throw host::EInvalidGraphic("canvas gone"); });
        } catch (const host::EInvalidGraphic& error) {
            caught = error.what();
        }
    });
    thread.Start();
    thread.WaitFor(); // runs the call; the main thread is not disturbed by its exception
    EXPECT_EQ(caught, "canvas gone");
    EXPECT_FALSE(thread.FatalException());
}

TEST_F(HostThreads, CheckSynchronizeRefusesOtherThreads) {
    bool refused = false;
    TLambdaThread thread([&](TLambdaThread&) {
        try {
            host::CheckSynchronize();
        } catch (const host::EThread&) {
            refused = true;
        }
    });
    thread.Start();
    thread.WaitFor();
    EXPECT_TRUE(refused);
}

// The painter's shape: every frame is painted through the main thread, then the thread waits
// for the frame's delay. The main thread only waits for the thread to end.
TEST_F(HostThreads, WaitForKeepsCallsFlowingThroughAMinuteOfAnimation) {
    const int frames = 500;
    const DWORD delay = 120;
    const HANDLE wake = CreateEvent(false, false);
    std::vector<DWORD> paintedAt;
    TLambdaThread painter([&](TLambdaThread& self) {
        for (int frame = 0; frame < frames; ++frame) {
            self.Synchronize([&] { paintedAt.push_back(timeGetTime()); });
            WaitForSingleObject(wake, delay);
        }
    });
    painter.Start();
    painter.WaitFor();

    ASSERT_EQ(paintedAt.size(), std::size_t{frames});
    const auto waits = Clock.Waits(host::TWaitKind::Event);
    ASSERT_EQ(waits.size(), std::size_t{frames});
    for (int frame = 0; frame < frames; ++frame) {
        EXPECT_EQ(paintedAt[frame], DWORD(frame) * delay) << frame;
        EXPECT_EQ(waits[frame].Start, frame * std::int64_t{delay}) << frame;
        EXPECT_EQ(waits[frame].Elapsed, delay) << frame;
        EXPECT_FALSE(waits[frame].Signalled) << frame;
    }
    EXPECT_EQ(timeGetTime(), frames * delay);
    CloseHandle(wake);
}

} // namespace
} // namespace threadtest
