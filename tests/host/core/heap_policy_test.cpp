#include "host/core/heap_policy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)

// Held through a volatile pointer, so that the allocations are made and freed for real.
void* volatile Block = nullptr;

std::size_t MappedBytes() {
    return mallinfo2().hblkhd;
}

// A frame's worth of memory freed by one file stays with the process for the next one; a block
// beyond the limit keeps a map of its own, which freeing hands back at once.
TEST(HeapPolicy, FreedFrameMemoryStaysInTheHeap) {
    // Sanitizer runtimes and other allocators do not take the settings.
    if (!host::KeepLargeBlocksInHeap())
        GTEST_SKIP() << "the heap takes no such settings here";
    const std::size_t frame = std::size_t{8} << 20;
    const std::size_t mappedBefore = MappedBytes();
    Block = std::malloc(frame);
    ASSERT_NE(Block, nullptr);
    std::memset(Block, 1, frame);
    EXPECT_LT(MappedBytes(), mappedBefore + frame);
    std::free(Block);
    EXPECT_GE(mallinfo2().fordblks, frame);

    const std::size_t huge = host::kHeapBlockLimit + (std::size_t{1} << 20);
    Block = std::malloc(huge);
    ASSERT_NE(Block, nullptr);
    EXPECT_GE(MappedBytes(), mappedBefore + huge);
    std::free(Block);
    EXPECT_LT(MappedBytes(), mappedBefore + huge);
}

#endif

} // namespace
