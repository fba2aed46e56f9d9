#include "gif/codec/lzw_encoder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gif/base/gif_exception.h"
#include "gif/codec/lzw_decoder.h"
#include "host/core/stream.h"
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

TEST(LZWEncoder, AFrameThatFailsHalfwayLeavesNoStringsForTheNext) {
    // The thread keeps its string table from frame to frame; a frame refused after thousands
    // of strings must not hand them on, or the next frame would send codes no decoder knows.
    Bytes pixels = DistinctStrings(6000);
    for (auto& p : pixels)
        p &= 0x7F;
    const Bytes before = EncodeFrame(Coder::LZW, 7, 128, pixels, 100, 60);
    Bytes refused = pixels;
    refused[5000] = 200;
    host::TMemoryStream sink;
    EXPECT_THROW(MakeEncoder(Coder::LZW)->Encode(sink, 7, 128, refused.data(), false, 60, 100),
                 gifimage::GIFException);
    EXPECT_EQ(EncodeFrame(Coder::LZW, 7, 128, pixels, 100, 60), before);
}

// The frame of width x 100 pixels as the encoder with the rule for a full table writes it.
Bytes EncodeWith(gifimage::TFullTable full, const Bytes& pixels, bool& filled) {
    host::TMemoryStream stream;
    gifimage::TLZWEncoder encoder(full);
    const int width = static_cast<int>(pixels.size() / 100);
    encoder.Encode(stream, 8, 256, pixels.data(), false, 100, width);
    filled = encoder.TableFilled();
    return stream.Bytes();
}

// The image data of a frame of width x 100 as our decoder reads it, without a warning.
Bytes DecodeOurs(const Bytes& data, int width) {
    host::TMemoryStream stream;
    stream.Write(data.data(), static_cast<std::int64_t>(data.size()));
    stream.SetPosition(0);
    Bytes pixels(static_cast<std::size_t>(width) * 100);
    gifimage::DecodeLZWPixels(stream, {pixels.data(), width, 100, false, 0},
                              [](const char* message) { ADD_FAILURE() << message; });
    return pixels;
}

// Random pixels of count values from first on.
Bytes RandomPixels(std::size_t size, int first, int count, std::uint32_t seed) {
    Bytes pixels(size);
    for (auto& p : pixels) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<std::uint8_t>(first + static_cast<int>(seed >> 16) % count);
    }
    return pixels;
}

struct FullTableCase {
    const char* Name;
    Bytes Pixels;
    gifimage::TFullTable Full;
    int Clears; // after the first; -1: more than one
};

// A kept table sends 12-bit codes and enters nothing until a clear; giflib and our decoder read
// the stream as the pixels. No code names 4095, which decoders differ on entering.
TEST(LZWEncoder, AFullTableKeptGoesOnWithoutEnteringStringsAndDecodesAsThePixels) {
    Bytes repeated = RandomPixels(40000, 0, 16, 7);
    repeated.insert(repeated.end(), repeated.begin(), repeated.end());
    Bytes changing = RandomPixels(40000, 0, 16, 7);
    const Bytes wide = RandomPixels(40000, 16, 240, 9);
    changing.insert(changing.end(), wide.begin(), wide.end());
    const FullTableCase cases[] = {
        {"kept to the end", repeated, {512, 0}, 0},
        {"kept while it pays, which a repeat does", repeated, {512, 7}, 0},
        {"kept until new colours come", changing, {512, 7}, -1},
        {"random, kept to the end", DistinctStrings(30000), {512, 0}, 0},
    };
    for (const FullTableCase& c : cases) {
        SCOPED_TRACE(c.Name);
        bool filled = false;
        const Bytes data = EncodeWith(c.Full, c.Pixels, filled);
        EXPECT_TRUE(filled);
        const CodeStream stream = ReadCodeStream(data);
        ASSERT_TRUE(stream.Terminated);
        int clears = -1;
        int sinceClear = 0;
        for (const Code& code : stream.Codes) {
            EXPECT_NE(code.Value, 4095);
            if (code.Value == 256) {
                ++clears;
                sinceClear = 0;
            } else if (++sinceClear > 4094 - 258) {
                EXPECT_EQ(code.Width, 12);
            }
        }
        if (c.Clears >= 0)
            EXPECT_EQ(clears, c.Clears);
        else
            EXPECT_GT(clears, 0);
        const int width = static_cast<int>(c.Pixels.size() / 100);
        const OracleImage decoded = DecodeWithGiflib(WrapFrame(data, width, 100, false));
        ASSERT_TRUE(decoded.Complete);
        EXPECT_EQ(decoded.Frames.at(0).Pixels, c.Pixels);
        EXPECT_EQ(DecodeOurs(data, width), c.Pixels);
    }
}

TEST(LZWEncoder, AKeptTableCodesARepeatedPictureInFewerBytesAndASmallOneAsTheDefault) {
    // A stretch whose strings fill the table, again and again: the kept table knows them all.
    const Bytes stretch = RandomPixels(8000, 0, 16, 7);
    Bytes repeated;
    for (int k = 0; k < 10; ++k)
        repeated.insert(repeated.end(), stretch.begin(), stretch.end());
    bool filled = false;
    const Bytes cleared = EncodeWith({}, repeated, filled);
    EXPECT_EQ(cleared, EncodeFrame(Coder::LZW, 8, 256, repeated, 800, 100));
    EXPECT_LT(EncodeWith({512, 0}, repeated, filled).size(), cleared.size());
    // A picture that never fills the table leaves nothing to choose.
    const Bytes small(2000, 3);
    EXPECT_EQ(EncodeWith({512, 0}, small, filled), EncodeFrame(Coder::LZW, 8, 256, small, 20, 100));
    EXPECT_FALSE(filled);
}

} // namespace
} // namespace testsupport
