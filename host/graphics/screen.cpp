#include "host/graphics/screen.h"

#include <mutex>

namespace host::gdi {

namespace {

std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}

ScreenDepthHook& Hook() {
    static ScreenDepthHook hook;
    return hook;
}

} // namespace

void SetScreenDepthHook(ScreenDepthHook hook) {
    std::lock_guard<std::mutex> guard(HookLock());
    Hook() = std::move(hook);
}

int ScreenDepth() {
    ScreenDepthHook hook;
    {
        std::lock_guard<std::mutex> guard(HookLock());
        hook = Hook();
    }
    const int depth = hook ? hook() : 32;
    return depth > 0 && depth <= 32 ? depth : 32;
}

} // namespace host::gdi
