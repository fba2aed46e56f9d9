#pragma once
// TDocumentLock: keeps an image's painter threads and the image's users apart. Whoever reads or
// changes the frames, their bitmap caches, the image's palette or its off-screen picture while
// painters may run holds it: a painter thread while it looks at the frames and builds a frame's
// bitmap ahead of its turn, the main thread while it draws, copies, resolves the palette or
// changes the frame list.
//
// No handler ever runs while the lock is held: a notification raised under it (progress, a
// change, a warning) waits and runs once the thread that raised it has let the lock go. A
// handler may therefore do anything, hand work to the main thread and wait for it included,
// without meeting a thread that waits for this lock.
//
// The edits of a document's parts take it themselves: its lists (frames, and each frame's
// extensions) while they change, a frame while its descriptor, its graphic control, its pixels
// or its whole content (Assign) change, a colour table while its entries change. A painter
// therefore never sees a part half changed, whoever edits it.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gifimage {

class TGIFDocument;

class TDocumentLock {
public:
    using TNotifications = std::vector<std::function<void()>>;

    // Runs body with the lock held; the same thread may take it again inside. When the
    // outermost use ends, the notifications raised meanwhile run on this thread, in order,
    // also when body raised (whose exception then wins).
    void Run(const std::function<void()>& body);
    // As Run, but hands the notifications of the outermost use to the caller, who runs them
    // where it likes (a painter runs them on the main thread). They are handed over also when
    // body raises.
    void Run(const std::function<void()>& body, TNotifications& raised);

    // Run on lock, or body as it is without one (a part of no document).
    static void RunOn(TDocumentLock* lock, const std::function<void()>& body);

    // Runs notify at once, or, while this thread holds the lock, once it has let it go.
    void Notify(std::function<void()> notify);

    bool HeldByThisThread() const {
        return Owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
    }

    // Runs every notification; the first exception is raised again once all have run.
    static void RunAll(TNotifications& notifications);

private:
    std::mutex Mutex_; // taken once by the outermost use of a thread
    std::atomic<std::thread::id> Owner_{};
    TNotifications Raised_; // guarded by Mutex_
};

// The lock of a document, null for none: what its lists and frames, which know the document
// only by name, take around their edits. Defined with the document.
TDocumentLock* LockOf(const TGIFDocument* document);

} // namespace gifimage
