#pragma once
// The main thread: the one that runs the user interface, every canvas operation and every call
// that other threads hand over with Synchronize.

#include <thread>

namespace host {

// Makes the calling thread the main thread. A program calls it once at start-up; without that
// call the first thread that asks (IsMainThread, or creating the first TThread) becomes the main
// thread, which is the start-up thread of any program that creates its threads from there.
void SetMainThread();

bool IsMainThread();
std::thread::id MainThreadID();

} // namespace host
