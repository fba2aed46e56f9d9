#include "gif/codec/rle_encoder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/code_stream.h"
#include "tests/support/giflib_oracle.h"

namespace testsupport {
namespace {

std::vector<int> Values(const CodeStream& stream) {
    std::vector<int> values;
    for (const Code& c : stream.Codes)
        values.push_back(c.Value);
    return values;
}

Bytes Distinct(int count, int colors) {
    Bytes pixels(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % colors);
    return pixels;
}

TEST(RLEEncoder, TenPixelsOfOneAtOneBitAreRunsOfOneToFour) {
    // clear 4, 1, 6, 7 at 3 bits; 8 and end 5 at 4 bits.
    const Bytes data = EncodeFrame(Coder::RLE, 1, 2, Bytes(10, 1), 10, 1);
    EXPECT_EQ(data, (Bytes{0x02, 0x03, 0x8C, 0x8F, 0x05, 0x00}));
}

TEST(RLEEncoder, AHundredPixelsOfThreeAtEightBitsGrowRunsThenReuseOne) {
    const CodeStream stream =
        ReadCodeStream(EncodeFrame(Coder::RLE, 8, 256, Bytes(100, 3), 10, 10));
    // Runs of 1 to 13 (91 pixels), then a run of 9 from the table.
    std::vector<int> expected = {256, 3};
    for (int code = 258; code <= 269; ++code)
        expected.push_back(code);
    expected.push_back(265);
    expected.push_back(257);
    EXPECT_EQ(Values(stream), expected);
    for (const Code& c : stream.Codes)
        EXPECT_EQ(c.Width, 9);
}

TEST(RLEEncoder, SinglePixelsClearBeforeTheWidthWouldGrow) {
    // 4 bits (clear 16): a clear after every 14 pixel codes, the width staying 5.
    const CodeStream wide =
        ReadCodeStream(EncodeFrame(Coder::RLE, 4, 16, Distinct(100, 16), 100, 1));
    int sinceClear = -1;
    for (const Code& c : wide.Codes) {
        EXPECT_EQ(c.Width, 5);
        if (c.Value == 16) {
            if (sinceClear >= 0) {
                EXPECT_EQ(sinceClear, 14);
            }
            sinceClear = 0;
        } else if (c.Value != 17) {
            ++sinceClear;
        }
    }
    // 2 bits (clear 4): three codes at 3 bits, six at 4 bits, the clear at 4 bits, then 3 again.
    const CodeStream narrow = ReadCodeStream(EncodeFrame(Coder::RLE, 2, 4, Distinct(12, 4), 12, 1));
    std::vector<std::pair<int, int>> seen;
    for (const Code& c : narrow.Codes)
        seen.emplace_back(c.Value, c.Width);
    const std::vector<std::pair<int, int>> expected = {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4},
                                                       {0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 4},
                                                       {4, 4}, {1, 3}, {2, 3}, {3, 3}, {5, 4}};
    EXPECT_EQ(seen, expected);
}

TEST(RLEEncoder, LongRunsTakeFewCodesAndDecodeExactly) {
    struct Case {
        int width, height;
        int codes; // clear and end codes included
    };
    for (const Case& c : {Case{3000, 1000, 2452}, Case{4000, 2000, 8892}}) {
        const Bytes pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height),
                           7);
        const Bytes data = EncodeFrame(Coder::RLE, 8, 256, pixels, c.width, c.height);
        const CodeStream stream = ReadCodeStream(data);
        EXPECT_EQ(stream.Codes.size(), static_cast<std::size_t>(c.codes));
        const OracleImage decoded = DecodeWithGiflib(WrapFrame(data, c.width, c.height, false));
        ASSERT_TRUE(decoded.Complete);
        EXPECT_TRUE(decoded.Frames.at(0).Pixels == pixels) << c.width << "x" << c.height;
        if (c.codes != 8892)
            continue;
        // Past one budget of growing runs: a clear after 3837 codes, then from a run of 1
        // again with a clear after every 254 codes.
        std::vector<std::size_t> clears;
        for (std::size_t i = 0; i < stream.Codes.size(); ++i)
            if (stream.Codes[i].Value == 256)
                clears.push_back(i);
        ASSERT_GE(clears.size(), 3u);
        EXPECT_EQ(clears[0], 0u);
        EXPECT_EQ(clears[1], 3838u);
        EXPECT_EQ(stream.Codes[clears[1] + 1].Value, 7);
        for (std::size_t k = 2; k < clears.size(); ++k)
            EXPECT_EQ(clears[k] - clears[k - 1], 255u);
    }
}

TEST(RLEEncoder, RunsAfterOtherPixelsReuseTheTableOrStartAfresh) {
    // Mixed runs and single pixels, long and short, exercising every way a run goes out.
    Bytes pixels;
    const int lengths[] = {1, 5, 2, 300, 1, 1, 40, 3, 300, 7000, 2, 1, 90000, 3, 3, 8};
    int colour = 0;
    for (int length : lengths) {
        pixels.insert(pixels.end(), static_cast<std::size_t>(length),
                      static_cast<std::uint8_t>(colour % 3 == 0 ? 5 : colour % 8));
        ++colour;
    }
    for (int bits : {3, 8}) {
        const int width = 97;
        const int height = static_cast<int>(pixels.size() / width);
        const Bytes frame(pixels.begin(), pixels.begin() + width * height);
        const Bytes data = EncodeFrame(Coder::RLE, bits, 1 << bits, frame, width, height);
        const OracleImage decoded = DecodeWithGiflib(WrapFrame(data, width, height, false));
        ASSERT_TRUE(decoded.Complete);
        EXPECT_TRUE(decoded.Frames.at(0).Pixels == frame) << bits << " bits";
    }
}

TEST(RLEEncoder, IntegerSqrtAndTriangleCost) {
    for (std::int64_t x : {0LL, 1LL, 2LL, 3LL, 4LL, 15LL, 16LL, 17LL, 99LL, 1000000LL, 2147395600LL,
                           2147483647LL, 1LL << 40, (1LL << 40) + 12345})
        EXPECT_EQ(gifimage::TRLEEncoder::IntegerSqrt(x),
                  static_cast<std::int64_t>(std::sqrt(double(x))))
            << x;
    // Runs 1..n cover n(n+1)/2 pixels; a full series of the limit costs the limit.
    EXPECT_EQ(gifimage::TRLEEncoder::TriangleCost(1, 10), 1);
    EXPECT_EQ(gifimage::TRLEEncoder::TriangleCost(3, 10), 2);
    EXPECT_EQ(gifimage::TRLEEncoder::TriangleCost(4, 10), 3);
    EXPECT_EQ(gifimage::TRLEEncoder::TriangleCost(55, 10), 10);
    EXPECT_EQ(gifimage::TRLEEncoder::TriangleCost(56, 10), 11);
    EXPECT_EQ(gifimage::TRLEEncoder::TriangleCost(3000000, 3837), 2449);
}

} // namespace
} // namespace testsupport
