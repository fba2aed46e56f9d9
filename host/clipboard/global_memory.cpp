#include "host/clipboard/global_memory.h"

#include <map>
#include <mutex>
#include <new>
#include <vector>

namespace host::win {

namespace {

struct Block {
    std::vector<std::uint8_t> Bytes;
    int Locks = 0;
    bool Freed = false; // dead handle whose bytes wait for the last unlock
};

struct Table {
    std::mutex Lock;
    std::map<HGLOBAL, Block> Blocks;
    // Far above the drawing objects' and the events' handles.
    HGLOBAL Next = 0x40000000;
};

Table& Blocks() {
    static Table table;
    return table;
}

// The live block behind a handle, or null; the table's lock held.
Block* Find(Table& table, HGLOBAL handle) {
    const auto it = table.Blocks.find(handle);
    return it == table.Blocks.end() || it->second.Freed ? nullptr : &it->second;
}

} // namespace

HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes) {
    if ((flags & ~(GMEM_MOVEABLE | GMEM_ZEROINIT)) != 0 || bytes == 0 || bytes > kMaxGlobalBlock)
        return 0;
    Block block;
    try {
        block.Bytes.resize(bytes);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    Table& table = Blocks();
    std::lock_guard<std::mutex> guard(table.Lock);
    const HGLOBAL handle = table.Next++;
    table.Blocks.emplace(handle, std::move(block));
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    Table& table = Blocks();
    std::lock_guard<std::mutex> guard(table.Lock);
    Block* block = Find(table, handle);
    if (block == nullptr)
        return nullptr;
    ++block->Locks;
    return block->Bytes.data();
}

bool GlobalUnlock(HGLOBAL handle) {
    std::vector<std::uint8_t> doomed; // released outside the lock
    Table& table = Blocks();
    std::lock_guard<std::mutex> guard(table.Lock);
    const auto it = table.Blocks.find(handle);
    if (it == table.Blocks.end() || it->second.Locks == 0)
        return false;
    Block& block = it->second;
    if (--block.Locks > 0)
        return true;
    if (block.Freed) {
        doomed = std::move(block.Bytes);
        table.Blocks.erase(it);
    }
    return false;
}

std::size_t GlobalSize(HGLOBAL handle) {
    Table& table = Blocks();
    std::lock_guard<std::mutex> guard(table.Lock);
    const Block* block = Find(table, handle);
    return block == nullptr ? 0 : block->Bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    if (handle == 0)
        return 0;
    std::vector<std::uint8_t> doomed;
    Table& table = Blocks();
    std::lock_guard<std::mutex> guard(table.Lock);
    Block* block = Find(table, handle);
    if (block == nullptr)
        return handle;
    if (block->Locks > 0) {
        block->Freed = true;
        return 0;
    }
    doomed = std::move(block->Bytes);
    table.Blocks.erase(handle);
    return 0;
}

int LiveGlobalBlockCount() {
    Table& table = Blocks();
    std::lock_guard<std::mutex> guard(table.Lock);
    return static_cast<int>(table.Blocks.size());
}

} // namespace host::win
