#include "host/threads/main_thread.h"

#include <atomic>

namespace host {

namespace {

std::atomic<std::thread::id> MainThread{};

} // namespace

void SetMainThread() {
    MainThread.store(std::this_thread::get_id());
}

std::thread::id MainThreadID() {
    std::thread::id unset{};
    MainThread.compare_exchange_strong(unset, std::this_thread::get_id());
    return MainThread.load();
}

bool IsMainThread() {
    return MainThreadID() == std::this_thread::get_id();
}

} // namespace host
