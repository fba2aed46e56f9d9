#include "host/threads/thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <system_error>

#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"
#include "host/threads/thread_error.h"
#include "host/threads/wait_state.h"

namespace host {

namespace {

std::atomic<win::HANDLE> NextHandle{1};

// Nice values for the priorities, tpIdle first: the system's scale runs from 19 (lowest) to
// -20, and normal threads run at 0.
int NiceValue(TThreadPriority priority) {
    static constexpr int nice[] = {19, 10, 5, 0, -5, -10, -20};
    return nice[static_cast<int>(priority)];
}

// Best effort: without privileges the system refuses to raise a thread's priority, and the
// thread simply keeps the one it has.
void ApplyPriority(int systemThread, TThreadPriority priority) {
    if (systemThread != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(systemThread), NiceValue(priority));
}

} // namespace

TThread::TThread(bool createSuspended) : CreateSuspended_(createSuspended), Handle_(NextHandle++) {
    // Creating the first thread object settles which thread is the main one.
    MainThreadID();
}

TThread::~TThread() {
    // A thread that frees itself has detached its system thread before it gets here.
    if (!Thread_.joinable())
        return;
    Terminate();
    WaitUntilEnded();
    Thread_.join();
}

void TThread::AfterConstruction() {
    if (!CreateSuspended_)
        Start();
}

void TThread::Start() {
    std::lock_guard<std::mutex> lock(WaitLock());
    if (Started_)
        return;
    try {
        Thread_ = std::thread(&TThread::Run, this);
    } catch (const std::system_error& error) {
        throw EThread(std::string("Thread creation error: ") + error.what());
    }
    Started_ = true;
    ThreadID_ = Thread_.get_id();
    // Counted before the new thread runs, so a virtual clock never moves time past its start.
    CountThreadStarted();
}

bool TThread::Suspended() const {
    std::lock_guard<std::mutex> lock(WaitLock());
    return !Started_;
}

bool TThread::Finished() const {
    std::lock_guard<std::mutex> lock(WaitLock());
    return Ended_;
}

// Runs on the new thread. After it has set Ended_ the object may be gone (freed here, by its
// owner, or by Abandon), so the last step touches nothing of it.
void TThread::Run() {
    MarkLayerThread();
    {
        std::lock_guard<std::mutex> lock(PriorityLock_);
        SystemThread_ = static_cast<int>(gettid());
        ApplyPriority(SystemThread_, Priority_);
    }
    std::exception_ptr error;
    try {
        Execute();
    } catch (...) {
        error = std::current_exception();
    }
    try {
        DoTerminate();
    } catch (...) {
        if (!error)
            error = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> lock(PriorityLock_);
        SystemThread_ = 0;
    }
    bool freeSelf;
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        FatalException_ = error;
        Ended_ = true;
        freeSelf = FreeOnTerminate_ || Caller_.Abandoned;
        NotifyWaiters();
    }
    if (freeSelf) {
        Thread_.detach();
        delete this;
    }
    std::lock_guard<std::mutex> lock(WaitLock());
    CountThreadEnded();
    NotifyWaiters();
    CurrentClock().ThreadEnded();
}

void TThread::DoTerminate() {
    if (OnTerminate)
        Synchronize([this] { OnTerminate(this); });
}

void TThread::WaitUntilEnded() {
    if (IsMainThread()) {
        win::WaitOnMainThread([this] { return Finished(); }, win::INFINITE, false);
        return;
    }
    std::unique_lock<std::mutex> lock(WaitLock());
    CurrentClock().Wait(
        lock, [this] { return Ended_; }, kNoTimeout, TWaitKind::ThreadEnd);
}

int TThread::WaitFor() {
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        if (FreeOnTerminate_)
            throw EThread("Cannot wait for a thread that frees itself");
        if (!Started_)
            throw EThread("Cannot wait for a thread that was never started");
        if (ThreadID_ == std::this_thread::get_id())
            throw EThread("A thread cannot wait for itself");
    }
    WaitUntilEnded();
    if (Thread_.joinable())
        Thread_.join();
    return ReturnValue_;
}

void TThread::Abandon() {
    Terminate();
    bool freeNow;
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        AbandonCaller(Caller_);
        freeNow = !Started_ || Ended_;
    }
    if (!freeNow)
        return; // the thread frees the object as it ends
    if (Thread_.joinable())
        Thread_.join();
    delete this;
}

TThreadPriority TThread::Priority() const {
    std::lock_guard<std::mutex> lock(PriorityLock_);
    return Priority_;
}

void TThread::SetPriority(TThreadPriority priority) {
    std::lock_guard<std::mutex> lock(PriorityLock_);
    Priority_ = priority;
    ApplyPriority(SystemThread_, priority);
}

bool TThread::FreeOnTerminate() const {
    std::lock_guard<std::mutex> lock(WaitLock());
    return FreeOnTerminate_;
}

void TThread::SetFreeOnTerminate(bool value) {
    std::lock_guard<std::mutex> lock(WaitLock());
    FreeOnTerminate_ = value;
}

std::thread::id TThread::ThreadID() const {
    std::lock_guard<std::mutex> lock(WaitLock());
    return ThreadID_;
}

std::exception_ptr TThread::FatalException() const {
    std::lock_guard<std::mutex> lock(WaitLock());
    return FatalException_;
}

void TThread::Synchronize(const std::function<void()>& method) {
    host::Synchronize(method, &Caller_);
}

} // namespace host
