#pragma once
// Movable global memory: byte blocks behind handles of a table of their own, the form in which
// clipboard data other than bitmaps and palettes travels. A block is reached only by locking
// its handle; while it is locked its bytes stay where they are. Handles are never reused and
// come from a range of their own, so a freed handle, or a bitmap or event handle given where a
// block is expected, is simply not found. Thread-safe.

#include <cstddef>
#include <cstdint>

namespace host::win {

using HGLOBAL = std::uint32_t;

// Allocation flags. Every block is movable and starts zeroed, whichever of these is given.
inline constexpr unsigned GMEM_FIXED = 0x0000;
inline constexpr unsigned GMEM_MOVEABLE = 0x0002;
inline constexpr unsigned GMEM_ZEROINIT = 0x0040;

// The largest block: a stored GIF stream or picture never comes near it, and a size read from
// damaged data must not exhaust the memory of the process.
inline constexpr std::size_t kMaxGlobalBlock = std::size_t{1} << 30;

// A new block of bytes bytes. 0 when the flags hold other bits, when bytes is 0 or above
// kMaxGlobalBlock, or when the memory cannot be had.
HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes);

// The block's first byte, and one more lock on it; null for a freed or unknown handle.
void* GlobalLock(HGLOBAL block);

// Takes one lock off the block. Answers true while the block is still locked, false when this
// was its last lock and also for a block that was not locked or a bad handle.
bool GlobalUnlock(HGLOBAL block);

// The block's size in bytes; 0 for a freed or unknown handle.
std::size_t GlobalSize(HGLOBAL block);

// Frees the block and answers 0; answers the handle itself for a freed or unknown one. The
// handle is dead at once, but the bytes of a block that is still locked stay until its last
// GlobalUnlock, so that whoever reads them is never left with a dangling pointer.
HGLOBAL GlobalFree(HGLOBAL block);

// Blocks whose bytes are still held, freed-but-locked ones included (for leak checks in tests).
int LiveGlobalBlockCount();

} // namespace host::win
