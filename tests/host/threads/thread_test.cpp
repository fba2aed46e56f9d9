#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "host/threads/event.h"
#include "tests/host/threads/threads_fixture.h"

namespace threadtest {
namespace {

using host::TThreadPriority;
using namespace host::win;

TEST_F(HostThreads, SuspendedThreadRunsOnlyOnceStarted) {
    std::atomic<bool> ran{false};
    TLambdaThread thread([&](TLambdaThread&) { ran = true; });
    EXPECT_TRUE(thread.Suspended());
    Sleep(1000); // time moves on: a thread that was never started holds nothing up
    EXPECT_FALSE(ran);
    thread.Start();
    thread.Resume(); // starting again does nothing
    EXPECT_FALSE(thread.Suspended());
    thread.WaitFor();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(thread.Finished());
}

TEST_F(HostThreads, ThreadCreatedRunningStartsOnceConstructed) {
    // The constructor alone never starts it: Execute would run before the object exists.
    TLambdaThread direct([](TLambdaThread&) {}, false);
    EXPECT_TRUE(direct.Suspended());

    std::unique_ptr<TLambdaThread> thread(
        host::NewThread<TLambdaThread>([](TLambdaThread& self) { self.SetResult(42); }, false));
    EXPECT_FALSE(thread->Suspended());
    EXPECT_EQ(thread->WaitFor(), 42);
}

TEST_F(HostThreads, TerminateEndsAnExecuteLoopAtItsNextCheck) {
    int sleeps = 0;
    TLambdaThread thread([&](TLambdaThread& self) {
        while (!self.Terminated()) {
            Sleep(10);
            ++sleeps;
        }
    });
    thread.Start();
    Sleep(35);
    thread.Terminate();
    thread.WaitFor();
    EXPECT_EQ(sleeps, 4); // woke at 10, 20 and 30, and at 40 saw the request
    EXPECT_EQ(timeGetTime(), 40u);
}

TEST_F(HostThreads, OnTerminateRunsOnTheMainThreadAfterExecute) {
    std::thread::id executedOn;
    std::thread::id terminatedOn;
    bool executeDone = false;
    host::TObject* sender = nullptr;
    TLambdaThread thread([&](TLambdaThread&) {
        executedOn = std::this_thread::get_id();
        executeDone = true;
    });
    thread.OnTerminate = [&](host::TObject* from) {
        terminatedOn = std::this_thread::get_id();
        sender = from;
        EXPECT_TRUE(executeDone);
        EXPECT_FALSE(thread.Finished());
    };
    thread.Start();
    thread.WaitFor();
    EXPECT_EQ(terminatedOn, std::this_thread::get_id());
    EXPECT_EQ(sender, &thread);
    EXPECT_EQ(executedOn, thread.ThreadID());
    EXPECT_NE(executedOn, std::this_thread::get_id());
}

TEST_F(HostThreads, FreeOnTerminateThreadFreesItselfAfterOnTerminate) {
    std::atomic<bool> destroyed{false};
    bool terminated = false;
    auto* thread = new TLambdaThread([](TLambdaThread&) {}, true, &destroyed);
    thread->SetFreeOnTerminate(true);
    thread->OnTerminate = [&](host::TObject*) {
        EXPECT_FALSE(destroyed);
        terminated = true;
    };
    thread->Start();
    EXPECT_TRUE(WaitOnMainThread([&] { return destroyed.load(); }));
    EXPECT_TRUE(terminated);
}

TEST_F(HostThreads, ExceptionsAreKeptAndNeverReachTheProcess) {
    struct Case {
        const char* name;
        bool throwInExecute, throwInOnTerminate;
        const char* kept;
    };
    const Case cases[] = {
        {"Execute", true, false, "broken frame"},
        {"OnTerminate", false, true, "handler failed"},
        {"both: the first is kept", true, true, "broken frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool terminated = false;
        TLambdaThread thread([&](TLambdaThread&) {
            if (c.throwInExecute)
                throw std::runtime_error("broken frame");
        });
        thread.OnTerminate = [&](host::TObject*) {
            terminated = true;
            if (c.throwInOnTerminate)
                throw host::Exception("handler failed");
        };
        thread.Start();
        thread.WaitFor();
        EXPECT_TRUE(terminated);
        ASSERT_TRUE(thread.FatalException());
        try {
            std::rethrow_exception(thread.FatalException());
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), c.kept);
        }
    }
}

// Its Execute uses nothing of its own, so ~TThread may wait for it.
class TTicker : public host::TThread {
public:
    TTicker() : TThread(true) {}
    static inline std::atomic<int> Ticks{0};

protected:
    void Execute() override {
        while (!Terminated()) {
            Sleep(25);
            ++Ticks;
        }
    }
};

TEST_F(HostThreads, DeletingARunningThreadStopsItAndWaits) {
    auto ticker = std::make_unique<TTicker>();
    ticker->Start();
    Sleep(60);
    ticker.reset();
    EXPECT_EQ(TTicker::Ticks, 3); // at 25 and 50, then at 75 the stop request
    EXPECT_EQ(timeGetTime(), 75u);
}

TEST_F(HostThreads, WaitForRefusesWhatItCouldNeverFinish) {
    TLambdaThread neverStarted([](TLambdaThread&) {});
    EXPECT_THROW(neverStarted.WaitFor(), host::EThread);

    TLambdaThread freesItself([](TLambdaThread&) {});
    freesItself.SetFreeOnTerminate(true);
    EXPECT_THROW(freesItself.WaitFor(), host::EThread);
    freesItself.SetFreeOnTerminate(false);

    bool refused = false;
    TLambdaThread itself([&](TLambdaThread& self) {
        try {
            self.WaitFor();
        } catch (const host::EThread&) {
            refused = true;
        }
    });
    itself.Start();
    itself.WaitFor();
    EXPECT_TRUE(refused);
}

TEST_F(HostThreads, WorkerWaitsForAnotherWorker) {
    TLambdaThread sleeper([](TLambdaThread&) { Sleep(100); });
    TLambdaThread waiter([&](TLambdaThread&) { sleeper.WaitFor(); });
    sleeper.Start();
    waiter.Start();
    waiter.WaitFor();
    const auto waits = Clock.Waits(host::TWaitKind::ThreadEnd);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].Thread, waiter.ThreadID());
    EXPECT_EQ(waits[0].Elapsed, 100);
}

TEST_F(HostThreads, AbandonedThreadIsReleasedFromSynchronizeAndFreesItself) {
    std::atomic<bool> destroyed{false};
    std::atomic<bool> aborted{false};
    bool callRan = false;
    bool terminateRan = false;
    const HANDLE queued = CreateEvent(false, false);
    host::SetWakeMainThreadHook([queued] { SetEvent(queued); });
    auto* thread = new TLambdaThread(
        [&](TLambdaThread& self) {
            try {
                self.Synchronize([&] { callRan = true; });
            } catch (const host::EAbort&) {
                aborted = true;
            }
        },
        true, &destroyed);
    thread->OnTerminate = [&](host::TObject*) { terminateRan = true; };
    thread->Start();
    ASSERT_EQ(WaitForSingleObject(queued, INFINITE), WAIT_OBJECT_0); // the call is queued
    thread->Abandon();
    EXPECT_TRUE(WaitOnMainThread([&] { return destroyed.load(); }));
    EXPECT_TRUE(aborted);
    EXPECT_FALSE(callRan);
    EXPECT_FALSE(terminateRan);
    CloseHandle(queued);
}

TEST_F(HostThreads, AbandoningAThreadThatNeverStartedFreesItAtOnce) {
    std::atomic<bool> destroyed{false};
    bool ran = false;
    auto* thread = new TLambdaThread([&](TLambdaThread&) { ran = true; }, true, &destroyed);
    thread->Abandon();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ran);
}

// Only lowering is tried: any user may lower a thread's priority, raising needs privileges.
TEST_F(HostThreads, PriorityIsAppliedToTheSystemThread) {
    const HANDLE started = CreateEvent(false, false);
    const HANDLE changed = CreateEvent(false, false);
    int niceAtStart = 0;
    int niceAfterChange = 0;
    TLambdaThread thread([&](TLambdaThread&) {
        niceAtStart = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        SetEvent(started);
        WaitForSingleObject(changed, INFINITE);
        niceAfterChange = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    });
    EXPECT_EQ(thread.Priority(), TThreadPriority::tpNormal);
    thread.SetPriority(TThreadPriority::tpLowest);
    thread.Start();
    WaitForSingleObject(started, INFINITE);
    thread.SetPriority(TThreadPriority::tpIdle);
    SetEvent(changed);
    thread.WaitFor();
    EXPECT_EQ(thread.Priority(), TThreadPriority::tpIdle);
    EXPECT_EQ(niceAtStart, 10);
    EXPECT_EQ(niceAfterChange, 19);
    CloseHandle(started);
    CloseHandle(changed);
}

TEST_F(HostThreads, HandlesAreNonZeroAndDistinct) {
    TLambdaThread first([](TLambdaThread&) {});
    TLambdaThread second([](TLambdaThread&) {});
    EXPECT_NE(first.Handle(), 0u);
    EXPECT_NE(first.Handle(), second.Handle());
    EXPECT_EQ(first.ThreadID(), std::thread::id());
}

} // namespace
} // namespace threadtest
