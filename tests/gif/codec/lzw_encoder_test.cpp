#include "gif/codec/lzw_encoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "tests/support/code_stream.h"
#include "tests/support/giflib_oracle.h"

namespace testsupport {
namespace {

// Pixels whose pairs keep making new strings: each string the encoder finds is short, so the
// table fills fast and the codes walk through every width.
Bytes DistinctStrings(std::size_t count) {
    Bytes pixels(count);
    std::uint32_t state = 12345;
    for (auto& p : pixels) {
        state = state * 1103515245u + 12345u;
        p = static_cast<std::uint8_t>(state >> 16);
    }
    return pixels;
}

TEST(LZWEncoder, WidthGrowsAt512And1024And2048AndAClearComesBefore4095) {
    const Bytes pixels = DistinctStrings(20000);
    const Bytes data = EncodeFrame(Coder::LZW, 8, 256, pixels, 200, 100);
    const CodeStream stream = ReadCodeStream(data);
    ASSERT_TRUE(stream.Terminated);

    // Replay the decoder's table: the k-th code after a clear (k >= 2) enters code 256 + k.
    int sinceClear = 0;
    int clears = 0;
    int previousWidth = 9;
    std::set<int> widths;
    for (std::size_t i = 0; i < stream.Codes.size(); ++i) {
        const Code& code = stream.Codes[i];
        const int nextFree = sinceClear == 0 ? 258 : 258 + sinceClear - 1;
        widths.insert(code.Width);
        if (code.Value == 256) {
            ++clears;
            if (clears > 1) {
                // Sent at 12 bits as soon as the table holds 4094, never assigning 4095.
                EXPECT_EQ(code.Width, 12);
                EXPECT_EQ(nextFree, 4095);
                EXPECT_EQ(stream.Codes.at(i + 1).Width, 9) << "width starts again after a clear";
            }
            sinceClear = 0;
            previousWidth = 9;
            continue;
        }
        if (code.Width != previousWidth) {
            EXPECT_EQ(code.Width, previousWidth + 1);
            EXPECT_EQ(nextFree, 1 << previousWidth) << "widened at next free code " << nextFree;
            previousWidth = code.Width;
        }
        EXPECT_LT(code.Value, std::max(nextFree, 258)) << "code " << i << " not yet defined";
        ++sinceClear;
    }
    EXPECT_GE(clears, 3);
    EXPECT_EQ(widths, (std::set<int>{9, 10, 11, 12}));
    // And the result is the picture.
    const OracleImage decoded = DecodeWithGiflib(WrapFrame(data, 200, 100, false));
    ASSERT_TRUE(decoded.Complete);
    EXPECT_EQ(decoded.Frames.at(0).Pixels, pixels);
}

TEST(LZWEncoder, RepeatedStringsAreSentAsOneCode) {
    // 300 zeros at 8 bits: strings of 1, 2, 3, ... zeros, each sent once.
    const Bytes data = EncodeFrame(Coder::LZW, 8, 256, Bytes(300, 0), 300, 1);
    const CodeStream stream = ReadCodeStream(data);
    std::vector<int> values;
    for (const Code& c : stream.Codes)
        values.push_back(c.Value);
    // clear, 0, 258 (00), 259 (000), ... 1+2+...+23 = 276 pixels, then 24 more in 260+... codes
    ASSERT_GE(values.size(), 4u);
    EXPECT_EQ(values[0], 256);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 258);
    EXPECT_EQ(values[3], 259);
    EXPECT_EQ(values.back(), 257);
    EXPECT_LT(values.size(), 30u);
}

// Four-colour pixels (minimum code size 2, so 4089 strings between clears) chosen so that every
// new string's key starts its probe in the half of the table that slot 1's probe sequence runs
// through: that half holds 4004, so the last strings before the clear find no slot. The
// generator follows the strings the encoder will know, searching along known strings for one
// that can be extended by a pixel into a new key of that half.
struct HalfFiller {
    std::set<int> Half;
    std::map<std::int32_t, int> Table; // key -> code, as the encoder enters them
    std::vector<std::int32_t> StoredKeys;
    Bytes Pixels;

    HalfFiller() {
        for (int slot = 1; Half.insert(slot).second;)
            slot = gifimage::THashTable::NextSlot(slot);
    }
    bool InHalf(std::int32_t key) const {
        return Half.count(gifimage::THashTable::HomeSlot(key)) != 0;
    }
    // Pixels that walk known strings from prefix to one whose extension is a new key of the
    // half, that extension last; empty when none is near.
    std::vector<int> PathFrom(int prefix) const {
        std::deque<std::pair<int, std::vector<int>>> queue = {{prefix, {}}};
        std::set<int> seen = {prefix};
        while (!queue.empty()) {
            auto [code, path] = queue.front();
            queue.pop_front();
            for (int p = 0; p < 4; ++p)
                if (Table.count(code << 8 | p) == 0 && InHalf(code << 8 | p)) {
                    path.push_back(p);
                    return path;
                }
            for (int p = 0; p < 4 && path.size() < 20; ++p) {
                const auto known = Table.find(code << 8 | p);
                if (known != Table.end() && seen.insert(known->second).second) {
                    auto longer = path;
                    longer.push_back(p);
                    queue.emplace_back(known->second, longer);
                }
            }
        }
        return {};
    }
    void Generate() {
        int prefix = 0;
        Pixels.push_back(0);
        for (int next = 6; next < 4095;) {
            const std::vector<int> path = PathFrom(prefix);
            ASSERT_FALSE(path.empty());
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                Pixels.push_back(static_cast<std::uint8_t>(path[i]));
                prefix = Table.at(prefix << 8 | path[i]);
            }
            const int last = path.back();
            Pixels.push_back(static_cast<std::uint8_t>(last));
            Table[prefix << 8 | last] = next++;
            StoredKeys.push_back(prefix << 8 | last);
            prefix = last;
        }
    }
};

TEST(LZWEncoder, AFullProbeHalfLeavesStringsOutAndTheStreamStaysCorrect) {
    HalfFiller filler;
    filler.Generate();
    ASSERT_EQ(filler.StoredKeys.size(), 4089u);
    // The encoder's table does run full on these keys.
    gifimage::THashTable table;
    int refused = 0;
    for (std::size_t i = 0; i < filler.StoredKeys.size(); ++i)
        refused += table.StoreCode(filler.StoredKeys[i], static_cast<std::int16_t>(6 + i)) ? 0 : 1;
    ASSERT_EQ(refused, 4089 - 4004);

    const int width = 100;
    Bytes pixels = filler.Pixels;
    pixels.resize((pixels.size() + width - 1) / width * width, 1);
    const int height = static_cast<int>(pixels.size()) / width;
    const Bytes data = EncodeFrame(Coder::LZW, 2, 4, pixels, width, height);
    const OracleImage decoded = DecodeWithGiflib(WrapFrame(data, width, height, false));
    ASSERT_TRUE(decoded.Complete);
    EXPECT_EQ(decoded.Frames.at(0).Pixels, pixels);
}

} // namespace
} // namespace testsupport
