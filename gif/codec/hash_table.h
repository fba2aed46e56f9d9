#pragma once
// THashTable: the LZW encoder's string table. It maps the key of a string (the code of the
// string without its last pixel, shifted left by 8, or-ed with that pixel: 20 bits) to the code
// the string was given (12 bits), in one fixed array with key and code packed into one word, so
// that a lookup is an exclusive or, mostly one load from an array that stays in the processor's
// first-level cache (32 KB), and one comparison.
//
// The array has two slots for every code there can be, so it never runs full: every string
// the encoder enters is found again, and the strings it finds are those of the format's own
// definition of LZW. Collisions go to the next slot; at most half of the slots is ever taken,
// so a search ends after one or two slots in most cases.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/core/object.h"

namespace gifimage {

class THashTable : public host::TObject {
public:
    static constexpr int kSlotBits = 13;
    static constexpr int kSlotCount = 1 << kSlotBits;
    // Codes are 12 bits wide.
    static constexpr int kCodeCount = 4096;

    THashTable();
    std::string ClassName() const override { return "THashTable"; }

    // Forgets every string. Only the slots taken since the last reset are cleared, so that a
    // clear code in a small frame costs no more than the strings it forgets.
    void Reset();
    // A table kept for the next frame starts empty.
    void BeforeReuse() { Reset(); }
    // Enters a string that is not in the table yet.
    void StoreCode(std::int32_t key, std::int16_t code) { StoreAt(LookUp(key), key, code); }
    // The code of the string, or -1 when it is not in the table.
    int FindCode(std::int32_t key) const {
        const int slot = LookUp(key);
        return Holds(slot) ? CodeAt(slot) : -1;
    }

    // The search behind FindCode and StoreCode, for the encoder's loop, which runs it once per
    // pixel on the slots it holds in a local and so keeps it in the header: the slot that holds
    // the key, else the empty slot where the key goes.
    struct TProbe {
        int Slot;
        bool Found;
    };
    static TProbe Probe(const std::uint32_t* slots, int prefix, int pixel) {
        const auto wanted = static_cast<std::uint32_t>(prefix << 8 | pixel);
        for (int slot = HomeSlot(prefix, pixel);; slot = (slot + 1) & (kSlotCount - 1)) {
            const std::uint32_t entry = slots[slot];
            if (entry >> kCodeBits == wanted)
                return {slot, true};
            if (entry == kEmptySlot)
                return {slot, false};
        }
    }
    static int CodeAt(const std::uint32_t* slots, int slot) {
        return static_cast<int>(slots[slot] & kCodeMask);
    }
    const std::uint32_t* Slots() const { return Slots_->data(); }
    int LookUp(std::int32_t key) const { return Probe(Slots(), key >> 8, key & 0xFF).Slot; }
    // Whether a slot that LookUp answered holds a key (else it is empty).
    bool Holds(int slot) const { return Slots()[slot] != kEmptySlot; }
    int CodeAt(int slot) const { return CodeAt(Slots(), slot); }
    // Fills the empty slot that LookUp answered for this key.
    void StoreAt(int slot, std::int32_t key, std::int16_t code) {
        (*Slots_)[static_cast<std::size_t>(slot)] = static_cast<std::uint32_t>(key) << kCodeBits |
                                                    (static_cast<std::uint32_t>(code) & kCodeMask);
        if (TakenCount_ < kCodeCount)
            Taken_[static_cast<std::size_t>(TakenCount_)] = static_cast<std::uint16_t>(slot);
        ++TakenCount_;
    }

    // Where a key's search starts: the prefix code (bits 8 and up) exclusive-or-ed with the
    // pixel (bits 0 to 7) spread over all 13 bits of a slot by an odd factor, so that distinct
    // pixels of one prefix never share a home, and even two-colour frames reach both halves of
    // the array. In the encoder's loop the prefix is the code just found and the pixel's part
    // is worked out beside it, so a single operation leads to the slot.
    static int HomeSlot(int prefix, int pixel) {
        return static_cast<int>((static_cast<std::uint32_t>(prefix) ^
                                 static_cast<std::uint32_t>(pixel) * kPixelSpread) &
                                (kSlotCount - 1));
    }
    static int HomeSlot(std::int32_t key) { return HomeSlot(key >> 8, key & 0xFF); }

private:
    // A slot of all ones is empty: real keys stay below 4095 << 8, so no key reads as its top
    // 20 bits.
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFF;
    static constexpr int kCodeBits = 12;
    // Odd, so that the 256 pixels land on distinct homes; bit 12 set, so that pixel 1 does not
    // share the lower half with pixel 0.
    static constexpr std::uint32_t kPixelSpread = 0x1F3D;
    static constexpr std::uint32_t kCodeMask = 0x00000FFF;

    std::unique_ptr<std::array<std::uint32_t, kSlotCount>> Slots_;
    // The slots taken since the last reset, for Reset to clear; the encoder takes at most one
    // per code, and more than that makes Reset clear every slot.
    std::array<std::uint16_t, kCodeCount> Taken_{};
    int TakenCount_ = 0;
};

} // namespace gifimage
