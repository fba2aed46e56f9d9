#include "host/core/heap_policy.h"

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

namespace {

// The environment settings through which the C library takes its heap limits at start.
bool HeapTunedByEnvironment() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return (tunables != nullptr && std::strstr(tunables, "glibc.malloc.") != nullptr) ||
           std::getenv("MALLOC_TRIM_THRESHOLD_") != nullptr ||
           std::getenv("MALLOC_MMAP_THRESHOLD_") != nullptr;
}

} // namespace

bool KeepLargeBlocksInHeap() {
#if defined(__GLIBC__)
    if (HeapTunedByEnvironment())
        return false;
    // Setting either limit also stops the library from moving them by itself.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapBlockLimit)) == 1 &&
           mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptHeapBytes)) == 1;
#else
    return false;
#endif
}

} // namespace host
