#include "gif/codec/hash_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace gifimage {
namespace {

constexpr int kSlots = THashTable::kSlotCount;

TEST(HashTable, ProbeSequenceDoublesTheSlotAndLeavesSlotZeroForTheLast) {
    EXPECT_EQ(THashTable::NextSlot(0), kSlots - 1);
    EXPECT_EQ(THashTable::NextSlot(1), 2);
    EXPECT_EQ(THashTable::NextSlot(4004), 8008);
    EXPECT_EQ(THashTable::NextSlot(4005), 1);
    EXPECT_EQ(THashTable::NextSlot(kSlots - 1), kSlots - 2);
    // (key xor key >> 4) mod 8009
    EXPECT_EQ(THashTable::HomeSlot(0), 0);
    EXPECT_EQ(THashTable::HomeSlot(0x12345), (0x12345 ^ 0x1234) % kSlots);
    EXPECT_EQ(THashTable::HomeSlot(4094 << 8 | 255),
              ((4094 << 8 | 255) ^ (4094 << 4 | 15)) % kSlots);
}

TEST(HashTable, HomeSlotIsTheRemainderForEveryKey) {
    for (std::int32_t key = 0; key < (1 << 20); ++key)
        ASSERT_EQ(THashTable::HomeSlot(key), (key ^ (key >> 4)) % kSlots) << key;
}

TEST(HashTable, ProbeSequenceReachesAboutHalfTheSlots) {
    for (int start : {0, 1, 3, 4000}) {
        std::set<int> seen;
        for (int slot = start; seen.insert(slot).second;)
            slot = THashTable::NextSlot(slot);
        EXPECT_EQ(seen.size(), start == 0 ? 4005u : 4004u) << "from slot " << start;
    }
}

TEST(HashTable, FindsStoredCodesAlsoAfterCollisionsAndForgetsThemOnReset) {
    THashTable table;
    // Keys with the same home slot go along the probe sequence one after the other.
    std::vector<std::int32_t> keys;
    for (std::int32_t key = 0; keys.size() < 5; ++key)
        if (THashTable::HomeSlot(key) == THashTable::HomeSlot(258 << 8 | 7))
            keys.push_back(key);
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(table.StoreCode(keys[i], static_cast<std::int16_t>(300 + i)));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(table.FindCode(keys[i]), static_cast<int>(300 + i));
    EXPECT_EQ(table.FindCode(4094 << 8 | 255), -1);
    // Codes keep their low 12 bits; the largest key is not mistaken for an empty slot.
    ASSERT_TRUE(table.StoreCode(4094 << 8 | 255, 4094));
    EXPECT_EQ(table.FindCode(4094 << 8 | 255), 4094);
    table.Reset();
    EXPECT_EQ(table.FindCode(keys[0]), -1);
    EXPECT_EQ(table.FindCode(4094 << 8 | 255), -1);
}

// When every slot a probe sequence reaches is taken, storing gives up instead of probing on
// for ever, and looking up a key that is not there ends too.
TEST(HashTable, AFullProbeHalfRefusesTheStringAndLookupsStillEnd) {
    THashTable table;
    // Slot 1's sequence runs through the powers of two: fill exactly those slots.
    std::set<int> half;
    for (int slot = 1; half.insert(slot).second;)
        slot = THashTable::NextSlot(slot);
    std::vector<std::int32_t> stored;
    std::int32_t key = 0;
    for (; stored.size() < half.size(); ++key)
        if (half.count(THashTable::HomeSlot(key)) != 0) {
            ASSERT_TRUE(table.StoreCode(key, static_cast<std::int16_t>(stored.size() & 0xFFF)));
            stored.push_back(key);
        }
    std::int32_t extra = key;
    while (half.count(THashTable::HomeSlot(extra)) == 0)
        ++extra;
    EXPECT_FALSE(table.StoreCode(extra, 123));
    EXPECT_EQ(table.FindCode(extra), -1);
    for (std::size_t i = 0; i < stored.size(); ++i)
        ASSERT_EQ(table.FindCode(stored[i]), static_cast<int>(i & 0xFFF));
    // The other half is untouched: a key homed there is stored as usual.
    std::int32_t other = extra;
    while (half.count(THashTable::HomeSlot(other)) != 0 || THashTable::HomeSlot(other) == 0)
        ++other;
    EXPECT_TRUE(table.StoreCode(other, 77));
    EXPECT_EQ(table.FindCode(other), 77);
}

} // namespace
} // namespace gifimage
