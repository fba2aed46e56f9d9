// Our decoder against giflib: data giflib encoded, and every frame of the real corpus.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "tests/gif/codec/lzw_fixtures.h"
#include "tests/support/corpus.h"
#include "tests/support/giflib_oracle.h"

namespace lzwtest {
namespace {

// Pixels of the given colour depth: random, or in runs and repeats that make long strings.
TBytes MakePixels(const TFrame& frame, int depth, bool structured, unsigned seed) {
    std::mt19937 random(seed);
    const std::size_t count = static_cast<std::size_t>(frame.Width) * frame.Height;
    const auto colors = 1u << depth;
    TBytes pixels(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t x = i % frame.Width, y = i / frame.Width;
        const auto value = structured ? static_cast<unsigned>((x / 5 + y / 3) % 7 + (x * y) % 3)
                                      : static_cast<unsigned>(random());
        pixels[i] = static_cast<std::uint8_t>(value % colors);
    }
    return pixels;
}

TEST(GiflibRoundTrip, DecodesWhatGiflibEncodedExactly) {
    const TFrame sizes[] = {{1, 1}, {7, 3}, {64, 64}, {333, 17}, {17, 333}, {640, 480}};
    unsigned seed = 1;
    for (const TFrame& size : sizes) {
        for (int depth = 1; depth <= 8; ++depth) {
            for (bool interlaced : {false, true}) {
                for (bool structured : {false, true}) {
                    TFrame frame = size;
                    frame.Interlaced = interlaced;
                    const TBytes pixels = MakePixels(frame, depth, structured, seed++);
                    const TGiflibFile file = EncodeWithGiflib(pixels, frame, depth);
                    const TBytes data(file.File.begin() + file.DataStart, file.File.end());
                    const TDecoded decoded = Decode(data, frame);
                    const auto where = testing::Message()
                                       << frame.Width << "x" << frame.Height << " depth " << depth
                                       << (interlaced ? " interlaced" : "")
                                       << (structured ? " structured" : " random");
                    ASSERT_EQ(decoded.Pixels, pixels) << where;
                    EXPECT_TRUE(decoded.Warnings.empty()) << where;
                    EXPECT_EQ(decoded.Position,
                              static_cast<std::int64_t>(file.DataEnd - file.DataStart))
                        << where;
                }
            }
        }
    }
}

struct TCorpusFrame {
    std::size_t DataStart; // the minimum code size byte
    std::size_t DataEnd;   // after the terminator
    TFrame Frame;
};

std::size_t AfterSubBlocks(const TBytes& bytes, std::size_t at) {
    while (at < bytes.size() && bytes[at] != 0)
        at += bytes[at] + 1u;
    return std::min(at + 1, bytes.size());
}

// The frames of a GIF file: enough of the block structure to find each frame's data.
std::vector<TCorpusFrame> FindFrames(const TBytes& bytes) {
    std::vector<TCorpusFrame> frames;
    std::size_t at = 13;
    if (bytes.size() > 10 && (bytes[10] & 0x80))
        at += 3u << ((bytes[10] & 7) + 1);
    while (at < bytes.size()) {
        if (bytes[at] == 0x21) {
            at = AfterSubBlocks(bytes, at + 2);
        } else if (bytes[at] == 0x2C && at + 10 < bytes.size()) {
            const std::uint8_t packed = bytes[at + 9];
            TCorpusFrame frame{};
            frame.Frame.Width = bytes[at + 5] | bytes[at + 6] << 8;
            frame.Frame.Height = bytes[at + 7] | bytes[at + 8] << 8;
            frame.Frame.Interlaced = (packed & 0x40) != 0;
            frame.DataStart = at + 10 + ((packed & 0x80) ? 3u << ((packed & 7) + 1) : 0);
            frame.DataEnd = AfterSubBlocks(bytes, frame.DataStart + 1);
            frames.push_back(frame);
            at = frame.DataEnd;
        } else {
            break;
        }
    }
    return frames;
}

TBytes DecodeFrame(const TBytes& file, const TCorpusFrame& frame, TDecoded* decoded = nullptr) {
    const TDecoded result = Decode(TBytes(file.begin() + frame.DataStart, file.end()), frame.Frame);
    if (decoded != nullptr)
        *decoded = result;
    return result.Pixels;
}

TEST(GiflibCorpus, EveryFrameDecodesAsGiflibDecodesIt) {
    int compared = 0;
    for (const std::string& path : testsupport::CorpusGifFiles()) {
        const TBytes file = testsupport::ReadFileBytes(path);
        const testsupport::OracleImage oracle = testsupport::DecodeWithGiflib(file);
        const std::vector<TCorpusFrame> frames = FindFrames(file);
        for (std::size_t i = 0; oracle.Complete && i < frames.size(); ++i) {
            ASSERT_LT(i, oracle.Frames.size()) << path;
            const TCorpusFrame& frame = frames[i];
            TDecoded decoded;
            DecodeFrame(file, frame, &decoded);
            EXPECT_EQ(decoded.Pixels, oracle.Frames[i].Pixels) << path << " frame " << i;
            EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(frame.DataEnd - frame.DataStart))
                << path << " frame " << i;
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);
}

TEST(GiflibCorpus, FramesMatchTheExpectedIndexes) {
    const std::string dir = testsupport::CorpusDir() + "/wuffs-testdata/";
    const TBytes muybridge = testsupport::ReadFileBytes(dir + "muybridge.gif");
    const std::vector<TCorpusFrame> frames = FindFrames(muybridge);
    ASSERT_EQ(frames.size(), 15u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "expected/muybridge-frame-%03zu.indexes", i);
        EXPECT_EQ(DecodeFrame(muybridge, frames[i]), testsupport::ReadFileBytes(dir + name))
            << name;
    }
    for (const char* bricks : {"bricks-dither", "bricks-gray", "bricks-nodither"}) {
        const TBytes file = testsupport::ReadFileBytes(dir + bricks + ".gif");
        EXPECT_EQ(DecodeFrame(file, FindFrames(file).at(0)),
                  testsupport::ReadFileBytes(dir + "expected/" + bricks + ".indexes"))
            << bricks;
    }
}

TEST(GiflibCorpus, InterlacedPictureEqualsItsPlainTwin) {
    const std::string dir = testsupport::CorpusDir() + "/wuffs-testdata/";
    const TBytes interlaced = testsupport::ReadFileBytes(dir + "hippopotamus.interlaced.gif");
    const TBytes plain = testsupport::ReadFileBytes(dir + "hippopotamus.regular.gif");
    const TCorpusFrame frame = FindFrames(interlaced).at(0);
    ASSERT_TRUE(frame.Frame.Interlaced);
    EXPECT_EQ(DecodeFrame(interlaced, frame), DecodeFrame(plain, FindFrames(plain).at(0)));

    // Its truncated copy: what its data holds, rows in place; the rest keeps the fill.
    const TBytes truncated =
        testsupport::ReadFileBytes(dir + "hippopotamus.interlaced.truncated.gif");
    TCorpusFrame cut = FindFrames(truncated).at(0);
    cut.Frame.Fill = 0xEE;
    TDecoded decoded;
    const TBytes pixels = DecodeFrame(truncated, cut, &decoded);
    const TBytes whole = DecodeFrame(interlaced, frame);
    std::size_t same = 0, filled = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        same += pixels[i] == whole[i];
        filled += pixels[i] == 0xEE;
    }
    EXPECT_EQ(same + filled, pixels.size());
    EXPECT_GT(filled, 0u);
    EXPECT_EQ(decoded.Position, static_cast<std::int64_t>(truncated.size() - cut.DataStart));
}

} // namespace
} // namespace lzwtest
