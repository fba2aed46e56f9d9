// The four-pass row order of interlaced frames, alone and as the decoder fills rows.

#include <gtest/gtest.h>

#include "gif/base/interlace.h"
#include "tests/gif/codec/lzw_fixtures.h"

namespace lzwtest {
namespace {

const std::vector<int> kStoredRows[] = {
    {},
    {0},
    {0, 1},
    {0, 2, 1},
    {0, 2, 1, 3},
    {0, 4, 2, 1, 3},
    {0, 4, 2, 1, 3, 5},
    {0, 4, 2, 6, 1, 3, 5},
    {0, 4, 2, 6, 1, 3, 5, 7},
    {0, 8, 4, 2, 6, 1, 3, 5, 7},
};

TEST(InterlacedRows, FourPassOrderForHeightsZeroToNine) {
    for (int height = 0; height <= 9; ++height) {
        std::vector<int> rows;
        for (gifimage::TInterlacedRows order(height); !order.AtEnd(); order.Next())
            rows.push_back(order.Row());
        EXPECT_EQ(rows, kStoredRows[height]) << "height " << height;
    }
}

// An interlaced frame two pixels wide whose k-th stored row holds the value k; only the first
// storedRows rows have data.
TDecoded DecodeNumberedRows(int height, int storedRows) {
    TCodeWriter writer(4);
    writer.Clear();
    for (int k = 0; k < storedRows; ++k)
        writer.Codes({k, k});
    return Decode(writer.End().ImageData(), {2, height, true, 15});
}

TEST(InterlacedRows, DecoderPutsEachStoredRowInItsPlace) {
    for (int height = 1; height <= 9; ++height) {
        TBytes expected(2 * static_cast<std::size_t>(height));
        for (std::size_t k = 0; k < kStoredRows[height].size(); ++k)
            expected[2 * kStoredRows[height][k]] = expected[2 * kStoredRows[height][k] + 1] =
                static_cast<std::uint8_t>(k);
        EXPECT_EQ(DecodeNumberedRows(height, height).Pixels, expected) << "height " << height;
    }
}

TEST(InterlacedRows, RowsTheDataDoesNotReachKeepTheFill) {
    // Height 9 with data for three rows: rows 0, 8 and 4.
    TBytes expected(18, 15);
    expected[0] = expected[1] = 0;
    expected[16] = expected[17] = 1;
    expected[8] = expected[9] = 2;
    EXPECT_EQ(DecodeNumberedRows(9, 3).Pixels, expected);
}

} // namespace
} // namespace lzwtest
