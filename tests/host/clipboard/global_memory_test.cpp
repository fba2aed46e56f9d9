#include <gtest/gtest.h>

#include <cstring>

#include "host/clipboard/global_memory.h"
#include "host/graphics/bitmap_object.h"

namespace {

using namespace host::win;

TEST(GlobalMemory, ABlockIsReachedByLockingAndKeepsItsBytes) {
    const int live = LiveGlobalBlockCount();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(GlobalSize(block), 5u);

    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "\0\0\0\0\0", 5), 0) << "blocks start zeroed";
    std::memcpy(bytes, "GIF89", 5);
    EXPECT_EQ(GlobalLock(block), bytes) << "a second lock sees the same bytes";
    EXPECT_TRUE(GlobalUnlock(block)) << "one lock is left";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)) << "an unlocked block cannot be unlocked";

    EXPECT_EQ(std::memcmp(GlobalLock(block), "GIF89", 5), 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), 0u);
    EXPECT_EQ(LiveGlobalBlockCount(), live);
}

TEST(GlobalMemory, FreedUnknownAndForeignHandlesAreNotFound) {
    const HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 1);
    GlobalFree(freed);
    const host::gdi::HBITMAP bitmap = host::gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    for (const HGLOBAL handle : {freed, HGLOBAL{0x12345}, HGLOBAL{bitmap}}) {
        EXPECT_EQ(GlobalLock(handle), nullptr) << handle;
        EXPECT_FALSE(GlobalUnlock(handle)) << handle;
        EXPECT_EQ(GlobalSize(handle), 0u) << handle;
        EXPECT_EQ(GlobalFree(handle), handle) << handle;
    }
    EXPECT_EQ(host::gdi::GetObjectType(bitmap), host::gdi::OBJ_BITMAP) << "the bitmap is intact";
    host::gdi::DeleteObject(bitmap);
    const HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 1);
    EXPECT_NE(next, freed) << "handles are never reused";
    GlobalFree(next);
}

TEST(GlobalMemory, RefusesBadFlagsAndSizes) {
    struct Case {
        unsigned flags;
        std::size_t bytes;
    };
    const Case refused[] = {
        {GMEM_MOVEABLE, 0},
        {GMEM_MOVEABLE, kMaxGlobalBlock + 1},
        {GMEM_MOVEABLE, SIZE_MAX},
        {0x0100, 4}, // a flag this layer does not know
    };
    const int live = LiveGlobalBlockCount();
    for (const auto& c : refused)
        EXPECT_EQ(GlobalAlloc(c.flags, c.bytes), 0u) << c.flags << " " << c.bytes;
    EXPECT_EQ(LiveGlobalBlockCount(), live);

    for (const unsigned flags : {GMEM_FIXED, GMEM_MOVEABLE | GMEM_ZEROINIT}) {
        const HGLOBAL block = GlobalAlloc(flags, 2);
        EXPECT_EQ(GlobalSize(block), 2u) << flags;
        GlobalFree(block);
    }
}

TEST(GlobalMemory, FreeingALockedBlockKeepsItsBytesUntilTheLastUnlock) {
    const int live = LiveGlobalBlockCount();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
    GlobalLock(block);
    EXPECT_EQ(GlobalFree(block), 0u);

    EXPECT_EQ(GlobalLock(block), nullptr) << "the handle is dead";
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block) << "and cannot be freed twice";
    bytes[2] = 7; // still the reader's until it unlocks (AddressSanitizer watches this)
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_EQ(LiveGlobalBlockCount(), live + 1);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(LiveGlobalBlockCount(), live);
    EXPECT_FALSE(GlobalUnlock(block));
}

} // namespace
