#include "gif/codec/hash_table.h"

namespace gifimage {

THashTable::THashTable() : Slots_(std::make_unique<std::array<std::uint32_t, kSlotCount>>()) {
    Reset();
}

void THashTable::Reset() {
    Slots_->fill(kEmptySlot);
}

bool THashTable::StoreCode(std::int32_t key, std::int16_t code) {
    // The first empty slot of the key's probe sequence (the key itself is not there yet).
    const int slot = LookUp(key);
    if (slot < 0 || Holds(slot))
        return false;
    StoreAt(slot, key, code);
    return true;
}

} // namespace gifimage
