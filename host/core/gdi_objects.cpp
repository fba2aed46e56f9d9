#include "host/core/gdi_objects.h"

#include <mutex>
#include <unordered_map>

namespace host::gdi {

namespace {

struct Slot {
    std::shared_ptr<GdiObject> Object;
    bool Stock;
};

struct Table {
    std::mutex Lock;
    std::unordered_map<HGDIOBJ, Slot> Slots;
    HGDIOBJ Next = 0x100;
};

Table& Objects() {
    static Table table;
    return table;
}

} // namespace

HGDIOBJ AddObject(std::shared_ptr<GdiObject> object, bool stock) {
    Table& table = Objects();
    std::lock_guard<std::mutex> guard(table.Lock);
    const HGDIOBJ handle = table.Next++;
    table.Slots.emplace(handle, Slot{std::move(object), stock});
    return handle;
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
    Table& table = Objects();
    std::lock_guard<std::mutex> guard(table.Lock);
    const auto it = table.Slots.find(handle);
    return it == table.Slots.end() ? nullptr : it->second.Object;
}

bool DeleteObject(HGDIOBJ handle) {
    std::shared_ptr<GdiObject> doomed; // told and destroyed outside the lock
    {
        Table& table = Objects();
        std::lock_guard<std::mutex> guard(table.Lock);
        const auto it = table.Slots.find(handle);
        if (it == table.Slots.end())
            return false;
        if (!it->second.Stock) {
            doomed = std::move(it->second.Object);
            table.Slots.erase(it);
        }
    }
    if (doomed)
        doomed->Released();
    return true;
}

std::uint32_t GetObjectType(HGDIOBJ handle) {
    const auto object = FindObject(handle);
    return object ? object->Type() : OBJ_NONE;
}

int LiveObjectCount() {
    Table& table = Objects();
    std::lock_guard<std::mutex> guard(table.Lock);
    int count = 0;
    for (const auto& [handle, slot] : table.Slots)
        count += slot.Stock ? 0 : 1;
    return count;
}

} // namespace host::gdi
