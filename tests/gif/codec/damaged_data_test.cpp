// Damaged image data: giflib's data with bytes changed or cut off, and streams of random codes.
// Our decoder must give exactly what the plain reference decoder gives (pixels, warnings, the
// stream's position, the error), and never read or write out of bounds (the sanitizer build
// runs these too).

#include <gtest/gtest.h>

#include <random>

#include "tests/gif/codec/lzw_fixtures.h"
#include "tests/gif/codec/reference_decoder.h"

namespace lzwtest {
namespace {

void ExpectSameAsReference(const TBytes& data, const TFrame& frame, const std::string& what) {
    const TDecoded ours = Decode(data, frame);
    const TDecoded reference = ReferenceDecode(data, frame);
    ASSERT_EQ(ours.Error, reference.Error) << what;
    ASSERT_EQ(ours.Warnings, reference.Warnings) << what;
    // An error leaves the frame's pixels unfinished; its caller drops the frame.
    if (ours.Error.empty()) {
        ASSERT_EQ(ours.Pixels, reference.Pixels) << what;
        ASSERT_EQ(ours.Position, reference.Position) << what;
    }
}

struct TSample {
    TFrame Frame;
    int Depth;
};

TEST(DamagedData, ChangedAndCutGiflibDataDecodesLikeThePlainDecoder) {
    const TSample samples[] = {
        {{40, 30}, 8}, {{64, 48}, 3}, {{33, 20, true}, 2}, {{16, 16}, 1}, {{200, 3}, 5}};
    std::mt19937 random(20241224);
    for (const TSample& sample : samples) {
        TBytes pixels(static_cast<std::size_t>(sample.Frame.Width) * sample.Frame.Height);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] =
                static_cast<std::uint8_t>((i % 9 < 4 ? i / 13 : random()) % (1u << sample.Depth));
        const TGiflibFile file = EncodeWithGiflib(pixels, sample.Frame, sample.Depth);
        const TBytes data(file.File.begin() + file.DataStart, file.File.end());
        for (int round = 0; round < 600; ++round) {
            TBytes damaged = data;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i)
                damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            if (round % 3 == 0)
                damaged.resize(random() % damaged.size());
            if (round % 7 == 0 && !damaged.empty())
                damaged[0] = static_cast<std::uint8_t>(random() % 13);
            TFrame frame = sample.Frame;
            frame.Fill = static_cast<std::uint8_t>(round);
            ExpectSameAsReference(damaged, frame, "round " + std::to_string(round));
        }
    }
}

TEST(DamagedData, RandomCodesDecodeLikeThePlainDecoder) {
    // Codes of the right widths but random values: codes beyond the defined entries, entries
    // built on them, loops, early and repeated clears and end codes.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        const int codeSize = static_cast<int>(random() % 12);
        TCodeWriter writer(codeSize);
        const int count = 1 + static_cast<int>(random() % 400);
        for (int i = 0; i < count; ++i) {
            int code = static_cast<int>(random() % (1u << writer.Width()));
            // Mostly roots and defined entries, so that long strings build up.
            if (random() % 4 != 0)
                code = static_cast<int>(random() % (writer.ClearCode() + 2 + i));
            if (code == writer.ClearCode())
                writer.Clear();
            else
                writer.Code(code % (1 << writer.Width()));
        }
        if (random() % 2 == 0)
            writer.End();
        const TFrame frame{static_cast<int>(random() % 40), static_cast<int>(random() % 40),
                           random() % 3 == 0, static_cast<std::uint8_t>(random())};
        const int blockSize = 1 + static_cast<int>(random() % 255);
        ExpectSameAsReference(writer.ImageData(blockSize), frame, "round " + std::to_string(round));
    }
}

TEST(DamagedData, DataOfManySubBlocksDecodesLikeThePlainDecoder) {
    // Tens of kilobytes of codes, which the decoder reads in several chunks of sub-blocks:
    // giflib's data of a noisy frame, and a stream whose table fills up and stays full (no clear
    // code), each changed at random after its first 16 KB and cut at random there, so that short
    // sub-blocks, codes beyond the table and loops fall in a later chunk.
    std::mt19937 random(1225);
    const TFrame frame{320, 200};
    TBytes pixels(static_cast<std::size_t>(frame.Width) * frame.Height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i % 5 < 2 ? i / 700 : random());
    const TGiflibFile file = EncodeWithGiflib(pixels, frame, 8);
    TCodeWriter writer(8);
    writer.Clear();
    for (int i = 0; i < 16000; ++i) {
        const auto code = static_cast<int>(random() % (i < 3838 ? 256 : 4096));
        writer.Code(code == 256 || code == 257 ? 258 : code);
    }
    writer.End();
    const TBytes sources[] = {TBytes(file.File.begin() + file.DataStart, file.File.end()),
                              writer.ImageData(200)};
    for (const TBytes& data : sources) {
        ASSERT_GT(data.size(), 20000u);
        ExpectSameAsReference(data, {400, 250, false, 7}, "undamaged");
        for (int round = 0; round < 40; ++round) {
            const auto at = [&] { return 16384 + random() % (data.size() - 16384); };
            TBytes damaged = data;
            for (int i = 0; i < 3; ++i)
                damaged[at()] = static_cast<std::uint8_t>(random());
            if (round % 2 == 0)
                damaged.resize(at());
            ExpectSameAsReference(damaged, {400, 250, round % 3 == 0, 7},
                                  "round " + std::to_string(round));
        }
    }
}

} // namespace
} // namespace lzwtest
