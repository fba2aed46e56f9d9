// The bound of what coded data can reach: never below what real data decodes to, and small for
// a few bytes however large the frame they announce.

#include <gtest/gtest.h>

#include "gif/codec/lzw_encoder.h"
#include "gif/codec/lzw_reach.h"
#include "host/core/stream.h"

namespace gifimage {
namespace {

TEST(LZWReach, AFewBytesReachAFewPixels) {
    struct Case {
        std::int64_t Bytes;
        int MinCodeSize;
        std::int64_t Pixels;
    };
    const Case cases[] = {
        {0, 2, 0},           {3, 2, 36}, // 8 codes of 3 bits: 1 + 2 + ... + 8
        {1, 8, 0},                       // not one code of 9 bits
        {9, 8, 36},                      // 8 codes of 9 bits
        {6144, 11, 8390656},             // 4096 codes of 12 bits, the longest strings
        {6147, 11, 8398848},             // and two more codes of the longest string
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachablePixels(c.Bytes, c.MinCodeSize), c.Pixels) << c.Bytes;
}

// Real data (one colour, the best case for LZW) never reaches more than the bound; the extent
// is the whole of the data, not what follows it, and the stream's position is kept. Asked only
// up to the frame's pixels, the answer is those pixels.
TEST(LZWReach, TheBoundHoldsForTheBestCompressedDataAndLeavesThePosition) {
    for (const int side : {1, 10, 100, 1000}) {
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side, 0);
        host::TMemoryStream stream;
        TLZWEncoder().Encode(stream, 2, 4, pixels.data(), false, side, side);
        const std::int64_t dataBytes = stream.Size();
        stream.WriteBuffer(";", 1);
        stream.SetPosition(0);
        const TCodedDataExtent extent = MeasureCodedData(stream);
        EXPECT_GE(extent.ReachablePixels, std::int64_t{side} * side) << side;
        EXPECT_EQ(extent.Bytes, dataBytes) << side;
        EXPECT_EQ(stream.Position(), 0);
        EXPECT_EQ(ReachablePixelsUpTo(stream, std::int64_t{side} * side),
                  std::int64_t{side} * side);
        EXPECT_EQ(stream.Position(), 0);
    }
}

// Data cut short ends at the stream's end, wherever the cut falls, and reaches what is there
// however much is asked for.
TEST(LZWReach, TheExtentOfCutDataEndsWithTheStream) {
    const std::vector<std::vector<std::uint8_t>> cuts = {
        {},                    // no minimum code size
        {2},                   // no sub-block
        {2, 5, 1, 2},          // a sub-block cut short
        {2, 2, 1, 2},          // no terminator
        {2, 2, 1, 2, 3, 1, 2}, // the next sub-block cut short
    };
    for (const std::vector<std::uint8_t>& bytes : cuts) {
        host::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        const TCodedDataExtent extent = MeasureCodedData(stream);
        EXPECT_EQ(extent.Bytes, static_cast<std::int64_t>(bytes.size())) << bytes.size();
        EXPECT_EQ(ReachablePixelsUpTo(stream, 1 << 30), extent.ReachablePixels) << bytes.size();
    }
}

} // namespace
} // namespace gifimage
