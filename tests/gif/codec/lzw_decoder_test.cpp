// The LZW decoder on small hand-made image data: the code stream's rules, early and late ends,
// damaged data, and where the stream stands afterwards.

#include <gtest/gtest.h>

#include "gif/base/messages.h"
#include "tests/gif/codec/lzw_fixtures.h"

namespace lzwtest {
namespace {

namespace msg = gifimage::messages;
using Warnings = std::vector<std::string>;

constexpr std::uint8_t kTrailer = 0x3B;

// n = 2 throughout unless said otherwise: roots 0..3, clear 4, end 5, entries from 6.

TEST(LZWDecoder, DecodesRootsAndEntries) {
    // 1 | 2 (6 = "12") | 6 -> "12" (7 = "21", width 4) | 8, the entry being defined right now:
    // the previous string "12" and its first byte again, "121".
    const TBytes data = TCodeWriter(2).Clear().Codes({1, 2, 6, 8}).End().ImageData();
    const TDecoded decoded = Decode(Concat({data, {kTrailer}}), {7, 1});
    EXPECT_EQ(decoded.Pixels, (TBytes{1, 2, 1, 2, 1, 2, 1}));
    EXPECT_EQ(decoded.Warnings, Warnings{});
    EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(data.size()));
}

TEST(LZWDecoder, StreamWithoutLeadingClearIsDecodedAsIfItHadOne) {
    const TBytes data = TCodeWriter(2).Codes({3, 0, 6}).End().ImageData();
    EXPECT_EQ(Decode(data, {4, 1}).Pixels, (TBytes{3, 0, 3, 0}));
}

TEST(LZWDecoder, CodesSpanSubBlockBoundaries) {
    TCodeWriter writer(8);
    writer.Clear();
    TBytes expected;
    for (int i = 0; i < 600; ++i) {
        writer.Code((i * 7) % 256);
        expected.push_back(static_cast<std::uint8_t>((i * 7) % 256));
    }
    writer.End();
    for (int blockSize : {1, 2, 3, 7, 254, 255}) {
        const TDecoded decoded = Decode(writer.ImageData(blockSize), {600, 1});
        EXPECT_EQ(decoded.Pixels, expected) << "sub-blocks of " << blockSize;
        EXPECT_EQ(decoded.Warnings, Warnings{});
    }
}

TEST(LZWDecoder, WidthGrowsToTenBitsOnceEntry511IsDefined) {
    // n = 8: clear 256 and the roots 0..254 in 9 bits define entries 258..511; then 255 and the
    // end code come in 10 bits. Widths are written out here rather than left to the writer.
    TCodeWriter writer(8);
    writer.Raw(256, 9);
    for (int root = 0; root < 255; ++root)
        writer.Raw(root, 9);
    writer.Raw(255, 10).Raw(257, 10);
    TBytes expected(256);
    for (int i = 0; i < 256; ++i)
        expected[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const TDecoded decoded = Decode(writer.ImageData(), {16, 16});
    EXPECT_EQ(decoded.Pixels, expected);
    EXPECT_EQ(decoded.Warnings, Warnings{});
}

TEST(LZWDecoder, FullTableKeepsTwelveBitsAndDefinesNothingUntilClear) {
    // n = 8: after the clear, roots r0 .. r3838 define entries 258 .. 4095, entry 257 + k being
    // r(k-1) r(k). Then, still in 12 bits: 4095, 258, a root, and 4095 again, which would be
    // another string had the root defined an entry. A clear returns to 9 bits.
    TCodeWriter writer(8);
    writer.Clear();
    TBytes expected;
    for (int k = 0; k <= 3838; ++k) {
        writer.Code(k % 251);
        expected.push_back(static_cast<std::uint8_t>(k % 251));
    }
    ASSERT_EQ(writer.Width(), 12);
    writer.Codes({4095, 258, 7, 4095});
    ASSERT_EQ(writer.Width(), 12);
    writer.Clear().Codes({9, 10}).End();
    const std::uint8_t r3837 = 3837 % 251, r3838 = 3838 % 251;
    expected.insert(expected.end(), {r3837, r3838, 0, 1, 7, r3837, r3838, 9, 10});
    const TDecoded decoded = Decode(writer.ImageData(), {static_cast<int>(expected.size()), 1});
    EXPECT_EQ(decoded.Pixels, expected);
    EXPECT_EQ(decoded.Warnings, Warnings{});
}

TEST(LZWDecoder, MinimumCodeSizesZeroAndOneAreDecodedAsGiven) {
    // n = 1: roots 0 and 1, clear 2, end 3, width 2. 1 | 0 (4 = "10", width 3) | 4 -> "10"
    // (5 = "01") | 5 -> "01".
    const TDecoded one =
        Decode(TCodeWriter(1).Clear().Codes({1, 0, 4, 5}).End().ImageData(), {6, 1, false, 7});
    EXPECT_EQ(one.Pixels, (TBytes{1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(one.Warnings, Warnings{});
    // n = 0: root 0, clear 1, end 2, codes of 1 bit at first. 0 | 0 (3 = "00", width 2) |
    // 3 -> "00" (4, width 3) | end in 3 bits.
    const TBytes zeroData = TCodeWriter(0).Clear().Codes({0, 0, 3}).End().ImageData();
    const TDecoded zero = Decode(Concat({zeroData, {kTrailer}}), {5, 1, false, 7});
    EXPECT_EQ(zero.Pixels, (TBytes{0, 0, 0, 0, 7}));
    EXPECT_EQ(zero.Warnings, Warnings{});
    EXPECT_EQ(zero.Position, static_cast<std::int64_t>(zeroData.size()));
}

TEST(LZWDecoder, MinimumCodeSizeEleven) {
    // Clear 2048 and end 2049 in 12 bits; a root above 255 gives its low 8 bits.
    const TDecoded decoded =
        Decode(TCodeWriter(11).Clear().Codes({5, 300}).End().ImageData(), {2, 1});
    EXPECT_EQ(decoded.Pixels, (TBytes{5, 300 & 0xFF}));
    EXPECT_EQ(decoded.Error, "");
}

TEST(LZWDecoder, MinimumCodeSizeAboveElevenIsRefusedAfterTheFill) {
    for (std::uint8_t codeSize : {12, 13, 255}) {
        const TDecoded decoded = Decode({codeSize, 1, 0x00, 0}, {2, 2, false, 9});
        EXPECT_EQ(decoded.Error, msg::sBadCodeSize) << int{codeSize};
        EXPECT_EQ(decoded.Pixels, TBytes(4, 9));
    }
}

TEST(LZWDecoder, MissingCodeSizeByteLeavesTheFill) {
    const TDecoded decoded = Decode({}, {3, 2, false, 4});
    EXPECT_EQ(decoded.Pixels, TBytes(6, 4));
    EXPECT_EQ(decoded.Warnings, Warnings{});
    EXPECT_EQ(decoded.Position, 0);
}

TEST(LZWDecoder, PixelsTheDataDoesNotReachKeepTheFillValue) {
    // A 10 x 10 frame whose data ends after 30 pixels, with fill value 5 (the frame's
    // transparent index) and 0.
    TCodeWriter writer(2);
    writer.Clear();
    TBytes expected(100);
    for (int i = 0; i < 30; ++i) {
        writer.Code(i % 4);
        expected[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 4);
    }
    writer.End();
    for (std::uint8_t fill : {5, 0}) {
        std::fill(expected.begin() + 30, expected.end(), fill);
        const TDecoded decoded = Decode(writer.ImageData(), {10, 10, false, fill});
        EXPECT_EQ(decoded.Pixels, expected);
        EXPECT_EQ(decoded.Warnings, Warnings{});
    }
}

TEST(LZWDecoder, EndCodeSkipsTheSubBlocksAfterIt) {
    // The end code, then two more non-empty sub-blocks and the terminator: the stream stands
    // after that terminator, on the trailer.
    TBytes data = TCodeWriter(2).Clear().Codes({1, 2}).End().ImageData();
    data.pop_back();
    data = Concat({data, {3, 0xAA, 0xBB, 0xCC, 2, 0xDD, 0xEE, 0}});
    const TDecoded decoded = Decode(Concat({data, {kTrailer}}), {2, 2, false, 3});
    EXPECT_EQ(decoded.Pixels, (TBytes{1, 2, 3, 3}));
    EXPECT_EQ(decoded.Warnings, Warnings{});
    EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(data.size()));
}

TEST(LZWDecoder, EndCodeRightAfterClearEndsTheData) {
    // The data of a frame given no pixels: the end code alone (0x05 in 3 bits).
    const TBytes data{2, 1, 0x05, 0};
    const TDecoded decoded = Decode(Concat({data, {kTrailer}}), {2, 2, false, 1});
    EXPECT_EQ(decoded.Pixels, TBytes(4, 1));
    EXPECT_EQ(decoded.Warnings, Warnings{});
    EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(data.size()));
}

TEST(LZWDecoder, DataBeyondThePixelsIsSkippedThroughItsTerminator) {
    struct Case {
        const char* What;
        TBytes Data;
        TFrame Frame;
        TBytes Pixels;
    };
    const Case cases[] = {
        {"more codes, each string fitting",
         TCodeWriter(2).Clear().Codes({1, 2, 3, 0, 1}).End().ImageData(),
         {2, 1},
         {1, 2}},
        {"the last string longer than the room left",
         TCodeWriter(2).Clear().Codes({1, 2, 6, 6}).End().ImageData(),
         {3, 1},
         {1, 2, 1}},
        {"no end code, more sub-blocks",
         Concat(
             {TBytes{2}, SubBlocks(TCodeWriter(2).Clear().Codes({3, 3, 3, 3, 3, 3}).Packed(), 1)}),
         {3, 1},
         {3, 3, 3}},
        {"a frame of no pixels", {2, 1, 0x28, 0}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        const TDecoded decoded = Decode(Concat({c.Data, {kTrailer}}), c.Frame);
        EXPECT_EQ(decoded.Pixels, c.Pixels) << c.What;
        EXPECT_EQ(decoded.Warnings, Warnings{}) << c.What;
        EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(c.Data.size())) << c.What;
    }
}

// 1 | 2 (6) | 6 -> "12" (7, width 4) | 3 (8) | 7 -> "21" (9) | 1 (10): eight pixels in exactly
// 24 bits, three bytes.
TBytes EightPixelsNoEndCode() {
    return TCodeWriter(2).Clear().Codes({1, 2, 6, 3, 7, 1}).Packed();
}
const TBytes kEightPixels{1, 2, 1, 2, 3, 2, 1, 1};

TEST(LZWDecoder, TerminatorBeforeEndCodeWarnsOfUnderRun) {
    // The bits before the terminator are decoded; the next code asked for finds none left, and
    // the one value more asked for after the pixels stop does so again.
    const TBytes data = Concat({{2}, SubBlocks(EightPixelsNoEndCode())});
    const TDecoded decoded = Decode(Concat({data, {kTrailer}}), {12, 1, false, 9});
    TBytes expected = kEightPixels;
    expected.resize(12, 9);
    EXPECT_EQ(decoded.Pixels, expected);
    EXPECT_EQ(decoded.Warnings, (Warnings{msg::sDecodeTooFewBits, msg::sDecodeTooFewBits}));
    EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(data.size()));
}

TEST(LZWDecoder, CodeCutShortByTheTerminatorIsDropped) {
    // 0xCC: the clear (100) and root 1 (001) in 3 bits each, then two bits set that are too few
    // for a code: they are not completed with bits from elsewhere.
    const TDecoded decoded = Decode({2, 1, 0xCC, 0}, {4, 1, false, 9});
    EXPECT_EQ(decoded.Pixels, (TBytes{1, 9, 9, 9}));
    EXPECT_EQ(decoded.Warnings, Warnings{msg::sDecodeTooFewBits});
}

TEST(LZWDecoder, StreamEndingWithoutTerminatorStopsSilently) {
    const TBytes data = Concat({{2}, SubBlocks(EightPixelsNoEndCode(), 255, false)});
    const TDecoded decoded = Decode(data, {10, 1, false, 9});
    EXPECT_EQ(decoded.Pixels, (TBytes{1, 2, 1, 2, 3, 2, 1, 1, 9, 9}));
    EXPECT_EQ(decoded.Warnings, Warnings{});
    EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(data.size()));
}

TEST(LZWDecoder, SubBlockLongerThanTheStreamDecodesWhatIsThere) {
    // A length byte of 200 with only 50 bytes left: one warning, and those 50 bytes (400 bits:
    // the clear and 43 roots in 9 bits, 4 bits of a 44th) decoded.
    TCodeWriter writer(8);
    writer.Clear();
    for (int i = 0; i < 200; ++i)
        writer.Code(i);
    const TBytes data =
        Concat({{8, 200}, TBytes(writer.Packed().begin(), writer.Packed().begin() + 50)});
    const TDecoded decoded = Decode(data, {100, 1, false, 0xFF});
    TBytes expected(100, 0xFF);
    for (int i = 0; i < 43; ++i)
        expected[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(decoded.Pixels, expected);
    EXPECT_EQ(decoded.Warnings, Warnings{msg::sOutOfData});
    EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(data.size()));
}

TEST(LZWDecoder, LoopingPrefixChainsAreRefused) {
    struct Case {
        const char* What;
        TBytes Data;
    };
    // Damaged data defines an entry from a code not defined yet, whose own definition then
    // points back.
    const Case cases[] = {
        // 1 | 7, beyond the next free entry 6: 6 = "11", previous code 7 | 6: 7 = 7 + "1", its
        // own prefix | 7.
        {"an entry that is its own prefix",
         TCodeWriter(2).Clear().Codes({1, 7, 6, 7}).End().ImageData()},
        // 7 first | 6, the entry being defined: 6 = 7 + ... | 2: 7 = 6 + "2" | 6 loops
        // 6 -> 7 -> 6 without an entry being its own prefix.
        {"two entries that are each other's prefix",
         TCodeWriter(2).Clear().Codes({7, 6, 2, 6}).End().ImageData()},
    };
    // The pixels held nothing before decoding; after the error every one has the fill value.
    for (const Case& c : cases)
        for (const bool interlaced : {false, true}) {
            const TDecoded decoded = Decode(c.Data, {64, 64, interlaced, 3});
            EXPECT_EQ(decoded.Error, msg::sDecodeCircular) << c.What;
            EXPECT_EQ(decoded.Pixels, TBytes(64 * 64, 3)) << c.What;
        }
}

TEST(LZWDecoder, FirstCodeAfterClearIsTakenAsItStands) {
    // Damaged data: 7 is no root and no entry yet, and stands for itself; the entries built on it
    // are followed through the table (6 = 7 + "1": "001", since 7 holds prefix 0 and suffix 0).
    const TDecoded decoded =
        Decode(TCodeWriter(2).Clear().Codes({7, 1, 6}).End().ImageData(), {5, 1});
    EXPECT_EQ(decoded.Pixels, (TBytes{7, 1, 0, 0, 1}));
    EXPECT_EQ(decoded.Error, "");
}

} // namespace
} // namespace lzwtest
