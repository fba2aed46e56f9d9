// What both encoders share: framing of the image data, the pixel check, the pixel walk, and
// that every stream decodes to the pixels that were encoded.

#include <gtest/gtest.h>

#include <random>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "tests/support/code_stream.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/raises.h"

namespace testsupport {
namespace {

using testsupport::RaisedText;

class EitherEncoder : public testing::TestWithParam<Coder> {};

INSTANTIATE_TEST_SUITE_P(Encoders, EitherEncoder, testing::Values(Coder::LZW, Coder::RLE),
                         [](const auto& info) { return info.param == Coder::LZW ? "LZW" : "RLE"; });

Bytes RandomPixels(std::size_t count, int colors, unsigned seed) {
    std::mt19937 random(seed);
    Bytes pixels(count);
    for (auto& p : pixels)
        p = static_cast<std::uint8_t>(random() % static_cast<unsigned>(colors));
    return pixels;
}

TEST_P(EitherEncoder, OnePixelFrameIsClearPixelEndAtThreeBits) {
    // Minimum code size 2 also for one bit per pixel: clear 4, pixel 0, end 5, 3 bits each.
    for (int bits : {1, 2})
        EXPECT_EQ(EncodeFrame(GetParam(), bits, 2, {0}, 1, 1),
                  (Bytes{0x02, 0x02, 0x44, 0x01, 0x00}))
            << bits << " bits";
}

TEST_P(EitherEncoder, EmptyFrameSendsOnlyTheEndCode) {
    struct Case {
        Bytes pixels;
        int width, height;
    };
    for (const Case& c : {Case{{}, 4, 4}, Case{{1, 2, 3}, 0, 3}, Case{{1, 2, 3}, 3, 0}})
        EXPECT_EQ(EncodeFrame(GetParam(), 2, 4, c.pixels, c.width, c.height),
                  (Bytes{0x02, 0x01, 0x05, 0x00}));
}

TEST_P(EitherEncoder, MinimumCodeSizeFollowsTheBitsPerPixel) {
    for (int bits = 1; bits <= 8; ++bits) {
        const Bytes data = EncodeFrame(GetParam(), bits, 1 << bits, {0, 1}, 2, 1);
        const CodeStream stream = ReadCodeStream(data);
        EXPECT_EQ(stream.MinCodeSize, std::max(bits, 2));
        EXPECT_EQ(stream.Codes.front().Value, 1 << stream.MinCodeSize) << "starts with a clear";
        EXPECT_EQ(stream.Codes.front().Width, stream.MinCodeSize + 1);
    }
}

TEST_P(EitherEncoder, ExactlyOneFullSubBlockIsFollowedByTheTerminator) {
    // Grow a frame until its data fills exactly 255 bytes.
    const Bytes all = RandomPixels(1000, 256, 7);
    for (std::size_t n = 1; n <= all.size(); ++n) {
        const Bytes pixels(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        const Bytes data = EncodeFrame(GetParam(), 8, 256, pixels, static_cast<int>(n), 1);
        if (data.size() < 1 + 1 + 255 + 1)
            continue;
        ASSERT_EQ(data.size(), 1u + 1 + 255 + 1) << "no pixel count gives 255 bytes";
        EXPECT_EQ(data[1], 255);
        EXPECT_EQ(data.back(), 0);
        return;
    }
    FAIL() << "frame never reached 255 bytes";
}

TEST_P(EitherEncoder, PixelOutsideTheColorTableStopsWithWhatWasSentInTheStream) {
    // 2000 good pixels of 3 colours, then one equal to the colour count.
    Bytes pixels = RandomPixels(2000, 3, 11);
    pixels.push_back(3);
    pixels.resize(2100, 0);
    host::TMemoryStream stream;
    EXPECT_EQ(RaisedText<gifimage::GIFException>([&] {
                  MakeEncoder(GetParam())->Encode(stream, 2, 3, pixels.data(), false, 21, 100);
              }),
              gifimage::messages::sInvalidColor);
    // The codes before the bad pixel are there in whole sub-blocks; no end code and no
    // terminator follow.
    const CodeStream read = ReadCodeStream(stream.Bytes());
    EXPECT_EQ(read.MinCodeSize, 2);
    EXPECT_FALSE(read.Terminated);
    EXPECT_GE(read.BlockLengths.size(), 2u);
    EXPECT_EQ(read.EndOffset, stream.Bytes().size());
    EXPECT_EQ(CountCodes(read, 5), 0);
}

TEST_P(EitherEncoder, TheFirstPixelIsCheckedToo) {
    EXPECT_THROW(EncodeFrame(GetParam(), 1, 2, {2, 0, 0, 0}, 2, 2), gifimage::GIFException);
}

TEST_P(EitherEncoder, PixelsBeyondTheCodeSizeAreRefusedWhateverTheColourCount) {
    // Pixel 5 at minimum code size 2 would be the end code.
    EXPECT_THROW(EncodeFrame(GetParam(), 1, 256, {0, 5}, 2, 1), gifimage::GIFException);
}

TEST_P(EitherEncoder, InterlacedFramesSendEveryRowOnceInPassOrder) {
    // Every row has its own value, so a row sent twice, missed or out of order shows in the
    // picture giflib puts together.
    for (int height = 1; height <= 9; ++height) {
        const int width = 3;
        Bytes pixels;
        for (int row = 0; row < height; ++row)
            pixels.insert(pixels.end(), width, static_cast<std::uint8_t>(row * 17 + 1));
        const Bytes data = EncodeFrame(GetParam(), 8, 256, pixels, width, height, true);
        const OracleImage decoded = DecodeWithGiflib(WrapFrame(data, width, height, true));
        ASSERT_TRUE(decoded.Complete) << "height " << height;
        EXPECT_EQ(decoded.Frames.at(0).Pixels, pixels) << "height " << height;
    }
}

TEST_P(EitherEncoder, StreamsDecodeToThePixelsThatWereEncoded) {
    struct Case {
        int bits, width, height;
        bool interlaced;
        double runs; // chance that a pixel repeats the one before
    };
    const Case cases[] = {
        {1, 64, 64, false, 0.5},  {2, 33, 17, true, 0.0},     {3, 100, 100, false, 0.9},
        {4, 7, 300, true, 0.7},   {8, 640, 480, false, 0.0},  {8, 640, 480, true, 0.98},
        {8, 1, 5000, false, 0.3}, {5, 1000, 1, false, 0.999},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        std::mt19937 random(seed++);
        Bytes pixels(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
        std::uint8_t last = 0;
        for (auto& p : pixels) {
            if (std::uniform_real_distribution<>(0, 1)(random) >= c.runs)
                last = static_cast<std::uint8_t>(random() % (1u << c.bits));
            p = last;
        }
        const Bytes data =
            EncodeFrame(GetParam(), c.bits, 1 << c.bits, pixels, c.width, c.height, c.interlaced);
        const OracleImage decoded =
            DecodeWithGiflib(WrapFrame(data, c.width, c.height, c.interlaced));
        ASSERT_TRUE(decoded.Complete);
        EXPECT_EQ(decoded.Frames.at(0).Pixels, pixels)
            << c.bits << " bits, " << c.width << "x" << c.height;
        EXPECT_TRUE(ReadCodeStream(data).Terminated);
    }
}

} // namespace
} // namespace testsupport
