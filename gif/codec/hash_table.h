#pragma once
// THashTable: the LZW encoder's string table. It maps the key of a string (the code of the
// string without its last pixel, shifted left by 8, or-ed with that pixel: 20 bits) to the code
// the string was given (12 bits), in one fixed array with key and code packed into one word, so
// that a lookup is a hash and a short probe and nothing is allocated per pixel.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/core/object.h"

namespace gifimage {

// Every probe sequence doubles the slot modulo the prime table size, so it comes back to where
// it was after as many steps as the order of 2 modulo the size: 4004 for 8009, about half the
// table. One step more covers a start at slot 0, which the cycle does not hold.
constexpr int ProbeCycle(int slotCount) {
    int order = 1;
    for (int value = 2; value != 1; value = value * 2 % slotCount)
        ++order;
    return order + 1;
}

class THashTable : public host::TObject {
public:
    // A prime number of slots: the probe step below needs it.
    static constexpr int kSlotCount = 8009;

    THashTable();
    std::string ClassName() const override { return "THashTable"; }

    // Marks every slot empty.
    void Reset();
    // Enters the string; false when every slot its probe sequence reaches is taken. The
    // sequence reaches only half of the table, so a pathological run of keys can fill that
    // half: the string then simply stays out of the table (the encoder still counts its code,
    // so it stays in step with the decoder, and only compresses a little less).
    bool StoreCode(std::int32_t key, std::int16_t code);
    // The code of the string, or -1 when it is not in the table.
    int FindCode(std::int32_t key) const {
        const int slot = LookUp(key);
        return slot >= 0 && Holds(slot) ? CodeAt(slot) : -1;
    }

    // The probe behind FindCode and StoreCode, for the encoder's loop, which runs it once per
    // pixel and so keeps it in the header: the slot that holds the key, else the empty slot
    // where the key goes, else -1 (every slot of its probe sequence is taken by other keys).
    int LookUp(std::int32_t key) const {
        const auto& slots = *Slots_;
        const std::uint32_t wanted = static_cast<std::uint32_t>(key) << 12;
        int slot = HomeSlot(key);
        for (int probe = 0; probe < kProbeLimit; ++probe) {
            const std::uint32_t keyBits = slots[static_cast<std::size_t>(slot)] & kKeyMask;
            if (keyBits == wanted || keyBits == kKeyMask)
                return slot;
            slot = NextSlot(slot);
        }
        return -1;
    }
    // Whether a slot that LookUp answered holds a key (else it is empty).
    bool Holds(int slot) const {
        return ((*Slots_)[static_cast<std::size_t>(slot)] & kKeyMask) != kKeyMask;
    }
    int CodeAt(int slot) const {
        return static_cast<int>((*Slots_)[static_cast<std::size_t>(slot)] & kCodeMask);
    }
    // Fills the empty slot that LookUp answered for this key.
    void StoreAt(int slot, std::int32_t key, std::int16_t code) {
        (*Slots_)[static_cast<std::size_t>(slot)] =
            static_cast<std::uint32_t>(key) << 12 | (static_cast<std::uint32_t>(code) & kCodeMask);
    }

    // Where a key's probe sequence starts: (key xor key >> 4) mod 8009.
    static int HomeSlot(std::int32_t key) {
        const std::uint64_t k = static_cast<std::uint32_t>(key ^ (key >> 4));
        // k mod 8009 as k - q * 8009, with the quotient q from one multiplication: exact for
        // every k below 2^20, which every key is, and quicker than a general division.
        const auto q = static_cast<std::uint32_t>((k * kReciprocal) >> kReciprocalShift);
        return static_cast<int>(k - q * std::uint64_t{kSlotCount});
    }
    // The slot after s in every probe sequence: 2s mod 8009, and the last slot after slot 0.
    static int NextSlot(int slot) {
        const int distance = slot == 0 ? 1 : kSlotCount - slot;
        const int next = slot - distance;
        return next < 0 ? next + kSlotCount : next;
    }

    // A search that has not ended after this many probes has seen every slot it can reach.
    static constexpr int kProbeLimit = ProbeCycle(kSlotCount);

private:
    // A slot whose key bits are all ones is empty; real keys stay below 4095 << 8.
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFF;
    static constexpr std::uint32_t kKeyMask = 0xFFFFF000;
    static constexpr std::uint32_t kCodeMask = 0x00000FFF;

    static constexpr int kReciprocalShift = 30;
    static constexpr std::uint64_t kReciprocal =
        ((std::uint64_t{1} << kReciprocalShift) + kSlotCount - 1) / kSlotCount;
    // The rounding error of the reciprocal, times the largest key, stays below one step of the
    // shifted quotient: then the quotient is exact for all keys.
    static_assert((kReciprocal * kSlotCount - (std::uint64_t{1} << kReciprocalShift)) << 20 <
                  (std::uint64_t{1} << kReciprocalShift));

    std::unique_ptr<std::array<std::uint32_t, kSlotCount>> Slots_;
};

} // namespace gifimage
