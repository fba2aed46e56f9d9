#pragma once
// The main thread's message loop belongs to the host (the calendar's event loop; nothing in a
// test or the command line). The layer reaches it through a hook that runs pending messages and
// through the quit request, which stays posted until the host's loop takes it, so a wait that
// ends on it leaves it there for the loop.

#include <functional>
#include <optional>

#include "host/threads/clock.h"

namespace host::win {

// Runs the messages pending for the main thread: the hook when one is set, else the queued
// calls of other threads (CheckSynchronize). Used by code that waits on the main thread and must
// keep the program responsive meanwhile.
void SetProcessMessagesHook(std::function<void()> hook);
void ProcessMessages();

// Asks the host's message loop to end with exitCode; from any thread. Wakes waits that stop on a
// quit (WaitOnMainThread) and calls the wake hook.
void PostQuitMessage(int exitCode);
bool QuitRequested();
// The host's loop takes the request when it ends: the exit code, or nothing when none is posted.
std::optional<int> TakeQuitRequest();

// On the main thread: waits until done() holds, running meanwhile every call that other threads
// queue and nothing else, so no other drawing happens while it waits. done() is checked after
// each round of calls and whenever the state of the layer changes (a call queued or run, a
// thread ended, an event set, a quit posted). Answers true when done() held, false when the
// timeout passed or, with stopOnQuit, a quit request is pending.
bool WaitOnMainThread(const std::function<bool()>& done, DWORD timeoutMs = INFINITE,
                      bool stopOnQuit = true);

} // namespace host::win
