#pragma once
// How the process heap treats the large blocks that frames and surfaces take. A file of many
// frames frees megabytes at once when it is closed; the C library's defaults hand that memory
// back to the system (blocks above 128 KB are mapped on their own, and a free top of the heap
// above twice that is trimmed), so the next file of that size faults every page in again,
// which costs more than decoding it. KeepLargeBlocksInHeap raises both limits once, so that up
// to kKeptHeapBytes of freed frame memory stays with the process for the next file, while a
// larger release (a long recording closed) still goes back.
//
// Called once by the library's start-up on the main thread. A program that tunes its heap
// itself through the C library's environment settings keeps its own choice.

#include <cstddef>

namespace host {

// Blocks up to this size come from the heap, not from maps of their own: the largest frame
// the heap keeps for reuse.
inline constexpr std::size_t kHeapBlockLimit = std::size_t{32} << 20;
// Freed memory at the top of the heap up to this much stays with the process.
inline constexpr std::size_t kKeptHeapBytes = std::size_t{64} << 20;

// Applies the limits above; false where the C library has no such settings or the program's
// environment sets them.
bool KeepLargeBlocksInHeap();

} // namespace host
