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
    int FindCode(std::int32_t key) const;

    // Where a key's probe sequence starts, and the slot after s in every probe sequence.
    static int HomeSlot(std::int32_t key);
    static int NextSlot(int slot);

private:
    // A slot whose key bits are all ones is empty; real keys stay below 4095 << 8.
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFF;
    static constexpr std::uint32_t kKeyMask = 0xFFFFF000;

    std::unique_ptr<std::array<std::uint32_t, kSlotCount>> Slots_;
};

} // namespace gifimage
