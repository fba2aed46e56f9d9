#include "host/threads/event.h"

#include <map>
#include <memory>
#include <mutex>

#include "host/threads/wait_state.h"

namespace host::win {

namespace {

struct TEvent {
    bool ManualReset;
    bool Signalled;
    bool Closed = false;
};

// Guarded by WaitLock(), since waits test the events under that lock. Never destroyed: a thread
// abandoned at shutdown may still wait on an event.
struct TEventTable {
    std::map<HANDLE, std::shared_ptr<TEvent>> Events;
    HANDLE NextHandle = 1;
};

TEventTable& Table() {
    static TEventTable& table = *new TEventTable;
    return table;
}

// The event behind a handle, or null; WaitLock() held.
std::shared_ptr<TEvent> Find(HANDLE handle) {
    auto found = Table().Events.find(handle);
    return found == Table().Events.end() ? nullptr : found->second;
}

} // namespace

HANDLE CreateEvent(bool manualReset, bool initialState) {
    std::lock_guard<std::mutex> lock(WaitLock());
    const HANDLE handle = Table().NextHandle++;
    Table().Events[handle] = std::make_shared<TEvent>(TEvent{manualReset, initialState});
    return handle;
}

bool SetEvent(HANDLE handle) {
    std::lock_guard<std::mutex> lock(WaitLock());
    const auto event = Find(handle);
    if (!event)
        return false;
    event->Signalled = true;
    NotifyWaiters();
    return true;
}

bool ResetEvent(HANDLE handle) {
    std::lock_guard<std::mutex> lock(WaitLock());
    const auto event = Find(handle);
    if (!event)
        return false;
    event->Signalled = false;
    NotifyWaiters();
    return true;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
    std::unique_lock<std::mutex> lock(WaitLock());
    // Shared so the event outlives a CloseHandle that ends this wait.
    const auto event = Find(handle);
    if (!event)
        return WAIT_FAILED;
    const bool ended = CurrentClock().Wait(
        lock, [&event] { return event->Signalled || event->Closed; }, TimeoutFromDword(timeoutMs),
        TWaitKind::Event);
    if (!ended)
        return WAIT_TIMEOUT;
    if (!event->Signalled)
        return WAIT_FAILED;
    if (!event->ManualReset)
        event->Signalled = false;
    return WAIT_OBJECT_0;
}

bool CloseHandle(HANDLE handle) {
    std::lock_guard<std::mutex> lock(WaitLock());
    const auto event = Find(handle);
    if (!event)
        return false;
    event->Closed = true;
    Table().Events.erase(handle);
    NotifyWaiters();
    return true;
}

int LiveEventCount() {
    std::lock_guard<std::mutex> lock(WaitLock());
    return static_cast<int>(Table().Events.size());
}

} // namespace host::win
