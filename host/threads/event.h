#pragma once
// Events: kernel-style objects that one thread sets and another waits on, with a timed wait.
// An auto-reset event lets exactly one wait through per SetEvent and resets itself as that wait
// ends; a manual-reset event stays set until ResetEvent. Events are handles into one table of
// their own; a handle is never reused, so a closed or unknown handle fails cleanly.

#include <cstdint>

#include "host/threads/clock.h"

namespace host::win {

using HANDLE = std::uint32_t;

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

HANDLE CreateEvent(bool manualReset, bool initialState);
// Both answer false for a closed or unknown handle.
bool SetEvent(HANDLE event);
bool ResetEvent(HANDLE event);

// Waits until the event is set (WAIT_OBJECT_0) or timeoutMs have passed (WAIT_TIMEOUT); a
// timeout of 0 only tests the event. WAIT_FAILED for a closed or unknown handle, also when the
// handle is closed during the wait: nothing could set it any more.
DWORD WaitForSingleObject(HANDLE event, DWORD timeoutMs);

bool CloseHandle(HANDLE event);

// Events created and not closed (for leak checks in tests).
int LiveEventCount();

} // namespace host::win
