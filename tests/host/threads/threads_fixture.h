#pragma once
// What the thread tests share: a fixture that runs every test on a virtual clock, with the test
// thread as the main thread, and a thread class whose Execute is a function.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"
#include "host/threads/synchronize.h"
#include "host/threads/thread.h"
#include "host/threads/virtual_clock.h"
#include "host/threads/wait_state.h"

namespace threadtest {

class HostThreads : public ::testing::Test {
protected:
    void SetUp() override {
        host::SetMainThread();
        host::SetClock(&Clock);
    }
    void TearDown() override {
        // Abandoned threads end on their own; the clock may only go once they have.
        host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; },
                                    host::win::INFINITE, false);
        host::SetClock(nullptr);
        host::SetWakeMainThreadHook({});
        host::win::SetProcessMessagesHook({});
        host::win::TakeQuitRequest();
    }

    host::TVirtualClock Clock;
};

// A thread that runs body as its Execute. Created suspended unless asked otherwise; sets
// *destroyed when it is freed.
class TLambdaThread : public host::TThread {
public:
    using TBody = std::function<void(TLambdaThread& self)>;

    explicit TLambdaThread(TBody body, bool createSuspended = true,
                           std::atomic<bool>* destroyed = nullptr)
        : TThread(createSuspended), Body_(std::move(body)), Destroyed_(destroyed) {}

    // Body_ is used by Execute, so a running thread is stopped before it goes.
    ~TLambdaThread() override {
        if (!Suspended() && !Finished()) {
            Terminate();
            WaitFor();
        }
        if (Destroyed_)
            *Destroyed_ = true;
    }

    void SetResult(int value) { SetReturnValue(value); }

protected:
    void Execute() override { Body_(*this); }

private:
    TBody Body_;
    std::atomic<bool>* Destroyed_;
};

} // namespace threadtest
