#include "gif/write/hash_table.h"

namespace gifimage {

namespace {

// Every probe sequence doubles the slot modulo the prime table size (slot 0 is followed by the
// last slot), so it comes back to where it was after as many steps as the order of 2 modulo the
// size: 4004 for 8009, about half the table. One step more covers the start at slot 0. A search
// that has not ended after this many probes has seen every slot it can reach.
constexpr int ProbeLimit() {
    int order = 1;
    for (int value = 2; value != 1; value = value * 2 % THashTable::kSlotCount)
        ++order;
    return order + 1;
}

constexpr int kProbeLimit = ProbeLimit();

} // namespace

THashTable::THashTable() : Slots_(std::make_unique<std::array<std::uint32_t, kSlotCount>>()) {
    Reset();
}

void THashTable::Reset() {
    Slots_->fill(kEmptySlot);
}

int THashTable::HomeSlot(std::int32_t key) {
    const auto k = static_cast<std::uint32_t>(key);
    return static_cast<int>((k ^ (k >> 4)) % kSlotCount);
}

int THashTable::NextSlot(int slot) {
    const int distance = slot == 0 ? 1 : kSlotCount - slot;
    const int next = slot - distance;
    return next < 0 ? next + kSlotCount : next;
}

bool THashTable::StoreCode(std::int32_t key, std::int16_t code) {
    auto& slots = *Slots_;
    int slot = HomeSlot(key);
    for (int probe = 0; probe < kProbeLimit; ++probe) {
        if ((slots[slot] & kKeyMask) == (kEmptySlot & kKeyMask)) {
            slots[slot] =
                static_cast<std::uint32_t>(key) << 12 | (static_cast<std::uint32_t>(code) & 0xFFF);
            return true;
        }
        slot = NextSlot(slot);
    }
    return false;
}

int THashTable::FindCode(std::int32_t key) const {
    const auto& slots = *Slots_;
    const std::uint32_t wanted = static_cast<std::uint32_t>(key) << 12;
    int slot = HomeSlot(key);
    for (int probe = 0; probe < kProbeLimit; ++probe) {
        const std::uint32_t entry = slots[slot];
        if ((entry & kKeyMask) == (kEmptySlot & kKeyMask))
            return -1;
        if ((entry & kKeyMask) == wanted)
            return static_cast<int>(entry & 0xFFF);
        slot = NextSlot(slot);
    }
    return -1;
}

} // namespace gifimage
