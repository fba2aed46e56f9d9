#pragma once
// TThread: a thread object on std::thread. A derived class puts the thread's work in Execute.
//
// Lifecycle: created suspended or running; Start (or Resume) runs Execute on a new thread.
// Execute checks Terminated() and returns when asked to stop; an exception leaving it is kept
// as FatalException and never ends the process. After Execute the termination step runs
// OnTerminate on the main thread (through Synchronize). Then the thread ends; with
// FreeOnTerminate the object frees itself, else its owner waits for it (WaitFor) or deletes it,
// and deleting a running thread asks it to stop and waits for it.
//
// There is no forcible termination. A thread that must be given up is abandoned: Abandon asks
// it to stop, drops its pending and future main-thread calls (they raise EAbort in the thread)
// and its OnTerminate, and hands the object to itself: it is freed when its thread ends, at once
// when it never started. The caller must not touch it afterwards.
//
// A derived class whose Execute uses members of its own waits for the thread (or makes sure it
// has ended) in its destructor: by the time ~TThread waits, those members are gone.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "host/core/object.h"
#include "host/core/thread_priority.h"
#include "host/threads/event.h"
#include "host/threads/synchronize.h"
#include "host/threads/thread_error.h"

namespace host {

class TThread : public TObject {
public:
    // A thread created running starts in AfterConstruction, not here: a thread started from
    // this constructor could call Execute before the derived object exists. NewThread does both.
    explicit TThread(bool createSuspended);
    ~TThread() override;
    std::string ClassName() const override { return "TThread"; }

    // Starts the thread unless it was created suspended.
    void AfterConstruction();

    // Runs Execute on a new thread; does nothing once the thread was started. Raises EThread
    // when the system cannot create the thread.
    void Start();
    void Resume() { Start(); }
    bool Suspended() const;

    // Asks Execute to return; it does not wait.
    void Terminate() { Terminated_ = true; }
    bool Terminated() const { return Terminated_; }

    // Execute and the termination step are over.
    bool Finished() const;

    // Waits until the thread has ended and answers ReturnValue. On the main thread it keeps
    // running the queued calls of other threads meanwhile, so a thread blocked in Synchronize
    // can finish. Raises EThread for a thread that was never started, that frees itself, or
    // when called on the thread itself.
    int WaitFor();

    // Gives the thread up (see above); the object must not be touched afterwards.
    void Abandon();

    // Applied to the system thread as far as the system allows: its nice value (tpNormal is 0,
    // lower priorities are higher nice values); raising it above normal needs privileges and is
    // skipped without them.
    TThreadPriority Priority() const;
    void SetPriority(TThreadPriority priority);

    bool FreeOnTerminate() const;
    void SetFreeOnTerminate(bool value);

    // Runs on the main thread with the thread object as sender, after Execute returned.
    TNotifyEvent OnTerminate;

    // A number naming this thread object, never 0 and never reused.
    win::HANDLE Handle() const { return Handle_; }
    // The system thread's id once started, else the default id.
    std::thread::id ThreadID() const;

    // The exception that left Execute or the termination step; read it once Finished.
    std::exception_ptr FatalException() const;

    // Runs method on the main thread and waits until it has run (see host::Synchronize).
    void Synchronize(const std::function<void()>& method);

protected:
    virtual void Execute() = 0;
    // The termination step: runs OnTerminate on the main thread.
    virtual void DoTerminate();

    int ReturnValue() const { return ReturnValue_; }
    void SetReturnValue(int value) { ReturnValue_ = value; }

private:
    void Run();
    void WaitUntilEnded();

    const bool CreateSuspended_;
    const win::HANDLE Handle_;
    std::atomic<bool> Terminated_ = false;
    int ReturnValue_ = 0;

    // Guarded by WaitLock().
    std::thread Thread_;
    std::thread::id ThreadID_;
    bool Started_ = false;
    bool Ended_ = false;
    bool FreeOnTerminate_ = false;
    std::exception_ptr FatalException_;
    TSyncCaller Caller_;

    // The system thread's priority is set from the thread itself at start and from any thread
    // afterwards, while the thread runs.
    mutable std::mutex PriorityLock_;
    TThreadPriority Priority_ = TThreadPriority::tpNormal;
    int SystemThread_ = 0; // the kernel's thread id while running, else 0
};

// Creates a thread object on the heap and starts it unless it was created suspended.
template <class T, class... Args> T* NewThread(Args&&... args) {
    T* thread = new T(std::forward<Args>(args)...);
    thread->AfterConstruction();
    return thread;
}

} // namespace host
