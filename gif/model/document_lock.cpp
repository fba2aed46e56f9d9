#include "gif/model/document_lock.h"

#include <exception>
#include <utility>

namespace gifimage {

void TDocumentLock::Run(const std::function<void()>& body) {
    // A use inside another of this thread's is the body alone: the outermost use runs what is
    // raised meanwhile. The document's parts nest their uses, a whole list going above all.
    if (HeldByThisThread()) {
        body();
        return;
    }
    TNotifications raised;
    try {
        Run(body, raised);
    } catch (...) {
        try {
            RunAll(raised);
        } catch (...) {
            // The failure of body is the one to report.
        }
        throw;
    }
    RunAll(raised);
}

void TDocumentLock::Run(const std::function<void()>& body, TNotifications& raised) {
    if (HeldByThisThread()) {
        body();
        return;
    }
    std::lock_guard<std::mutex> lock(Mutex_);
    // Only a thread compares the owner with itself, and it sees its own stores in order: no
    // fence is needed for that.
    Owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    // The outermost use takes the notifications along.
    const auto leave = [&] {
        raised = std::move(Raised_);
        Raised_.clear();
        Owner_.store(std::thread::id{}, std::memory_order_relaxed);
    };
    try {
        body();
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

void TDocumentLock::RunOn(TDocumentLock* lock, const std::function<void()>& body) {
    if (lock == nullptr || lock->HeldByThisThread())
        body();
    else
        lock->Run(body);
}

void TDocumentLock::Notify(std::function<void()> notify) {
    if (!HeldByThisThread()) {
        notify();
        return;
    }
    // Only the holder gets here, so the list is its own while it holds the lock.
    Raised_.push_back(std::move(notify));
}

void TDocumentLock::RunAll(TNotifications& notifications) {
    std::exception_ptr first;
    for (const std::function<void()>& notify : notifications) {
        try {
            notify();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace gifimage
