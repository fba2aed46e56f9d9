#include "gif/codec/hash_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace gifimage {
namespace {

// Keys whose search starts at the same slot, taken from every prefix code.
std::vector<std::int32_t> KeysHomedAt(int slot, std::size_t count) {
    std::vector<std::int32_t> keys;
    for (std::int32_t key = 0; key < (4095 << 8) && keys.size() < count; ++key)
        if (THashTable::HomeSlot(key) == slot)
            keys.push_back(key);
    return keys;
}

TEST(HashTable, FindsStoredCodesAlsoAfterCollisionsAndForgetsThemOnReset) {
    THashTable table;
    // Keys with the same home slot go to the slots after it, also past the array's end.
    const std::vector<std::int32_t> keys = KeysHomedAt(THashTable::HomeSlot(4094 << 8 | 255), 5);
    ASSERT_EQ(keys.size(), 5u);
    const std::vector<std::int32_t> atTheEnd = KeysHomedAt(THashTable::kSlotCount - 1, 3);
    ASSERT_EQ(atTheEnd.size(), 3u);
    for (std::size_t i = 0; i < keys.size(); ++i)
        table.StoreCode(keys[i], static_cast<std::int16_t>(300 + i));
    for (std::size_t i = 0; i < atTheEnd.size(); ++i)
        table.StoreCode(atTheEnd[i], static_cast<std::int16_t>(400 + i));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(table.FindCode(keys[i]), static_cast<int>(300 + i));
    for (std::size_t i = 0; i < atTheEnd.size(); ++i)
        EXPECT_EQ(table.FindCode(atTheEnd[i]), static_cast<int>(400 + i));
    // Codes keep their low 12 bits; the largest key is not mistaken for an empty slot.
    EXPECT_EQ(table.FindCode(4094 << 8 | 255), -1);
    table.StoreCode(4094 << 8 | 255, 4094);
    EXPECT_EQ(table.FindCode(4094 << 8 | 255), 4094);
    table.Reset();
    EXPECT_EQ(table.FindCode(keys[0]), -1);
    EXPECT_EQ(table.FindCode(atTheEnd[0]), -1);
    EXPECT_EQ(table.FindCode(4094 << 8 | 255), -1);
}

// The table never runs full: a whole code space of strings goes in and is found again, also
// when many of them collide, and a reset after more strings than codes forgets them all.
TEST(HashTable, EveryCodeOfTheCodeSpaceFindsItsSlot) {
    THashTable table;
    std::vector<std::int32_t> keys;
    std::set<std::int32_t> seen;
    for (int slot = 0; keys.size() < 2048; slot += 97)
        for (std::int32_t key : KeysHomedAt(slot % THashTable::kSlotCount, 8))
            if (seen.insert(key).second)
                keys.push_back(key);
    for (std::int32_t key = 1; keys.size() < THashTable::kCodeCount; key += 251)
        if (seen.insert(key).second)
            keys.push_back(key);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            table.StoreCode(keys[i], static_cast<std::int16_t>(i));
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_EQ(table.FindCode(keys[i]), static_cast<int>(i)) << i;
        table.Reset();
        for (std::int32_t key : keys)
            ASSERT_EQ(table.FindCode(key), -1);
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        table.StoreCode(keys[i] ^ 1, static_cast<std::int16_t>(i));
    table.StoreCode(4094 << 8 | 255, 1);
    table.Reset();
    EXPECT_EQ(table.FindCode(keys[0] ^ 1), -1);
    EXPECT_EQ(table.FindCode(4094 << 8 | 255), -1);
}

} // namespace
} // namespace gifimage
