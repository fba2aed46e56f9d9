#include "gif/codec/hash_table.h"

namespace gifimage {

THashTable::THashTable() : Slots_(std::make_unique<std::array<std::uint32_t, kSlotCount>>()) {
    Slots_->fill(kEmptySlot);
}

void THashTable::Reset() {
    if (TakenCount_ > kCodeCount)
        Slots_->fill(kEmptySlot);
    else
        for (int i = 0; i < TakenCount_; ++i)
            (*Slots_)[Taken_[static_cast<std::size_t>(i)]] = kEmptySlot;
    TakenCount_ = 0;
}

} // namespace gifimage
