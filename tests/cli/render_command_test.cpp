// gifimage render, through the built program: the arguments, the two output forms, and every
// picture of the corpus against what giflib decodes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/png_file.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/corpus.h"
#include "tests/support/gif_builder.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/pictures.h"

namespace clitest {
namespace {

using testsupport::Concat;
using testsupport::GraphicControl;
using testsupport::Header;
using testsupport::Image;

struct Rgb {
    std::uint8_t R, G, B;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << int(c.R) << ", " << int(c.G) << ", " << int(c.B) << ")";
}

std::vector<Rgb> RgbaPixels(const std::vector<std::uint8_t>& bytes) {
    std::vector<Rgb> pixels;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        EXPECT_EQ(bytes[i + 3], 255);
        pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    return pixels;
}

// The picture the program should write: the background, and the first frame's colours where
// it has an opaque pixel inside the logical screen. Indices beyond the table are black.
std::vector<Rgb> ExpectedPicture(const testsupport::OracleImage& gif, Rgb background) {
    std::vector<Rgb> picture(std::size_t(gif.Width) * gif.Height, background);
    const testsupport::OracleFrame& frame = gif.Frames.front();
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x) {
            const int sx = frame.Left + x, sy = frame.Top + y;
            const int index = frame.Pixels[std::size_t(y) * frame.Width + x];
            if (sx >= gif.Width || sy >= gif.Height || index == frame.TransparentIndex)
                continue;
            Rgb color{0, 0, 0};
            if (std::size_t(3 * index + 2) < frame.Colors.size())
                color = {frame.Colors[3 * index], frame.Colors[3 * index + 1],
                         frame.Colors[3 * index + 2]};
            picture[std::size_t(sy) * gif.Width + sx] = color;
        }
    }
    return picture;
}

TEST(RenderCommand, EveryCorpusPictureShowsTheFirstFrameAsGiflibDecodesIt) {
    const ScratchDir dir;
    const Rgb background{0x12, 0x34, 0x56};
    int compared = 0;
    for (const std::string& file : testsupport::CorpusGifFiles()) {
        const auto gif = testsupport::DecodeWithGiflib(testsupport::ReadFileBytes(file));
        const std::string out = dir.Path("picture.rgba");
        const CliRun run = RunGifimage({"render", "--background", "123456", file, out});
        // giflib gives no complete picture of a damaged file, nor any of one without frames;
        // the program must still answer without crashing.
        if (!gif.Complete || gif.Frames.empty() || gif.Frames.front().Width == 0) {
            EXPECT_TRUE(run.Status == 0 || run.Status == 1) << file << run.Err;
            continue;
        }
        ASSERT_EQ(run.Status, 0) << file << ": " << run.Err;
        const std::vector<Rgb> pixels = RgbaPixels(testsupport::ReadFileBytes(out));
        const std::vector<Rgb> expected = ExpectedPicture(gif, background);
        ASSERT_EQ(pixels.size(), expected.size()) << file;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], expected[i])
                << file << " at pixel " << i % gif.Width << ", " << i / gif.Width;
        ++compared;
    }
    EXPECT_GE(compared, 20);
}

TEST(RenderCommand, BmpOutputHoldsTheSamePicture) {
    const ScratchDir dir;
    // 3 x 2, two greys and a transparent index 1 at the centre of the first row.
    const std::string gif = dir.Write("small.gif", Concat({Header(3, 2, 4),
                                                           GraphicControl(0x01, 0, 1),
                                                           Image(0, 0, 3, 2, {0, 1, 2, 3, 2, 0}),
                                                           {0x3B}}));
    const CliRun run = RunGifimage({"render", "--background=#00ff00", gif, dir.Path("s.BMP")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, dir.Path("s.BMP") + ": 3 x 2 (bmp)\n");
    host::TMemoryStream stream;
    stream.LoadFromFile(dir.Path("s.BMP"));
    host::TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    // Global entry i is (i, i, i); the transparent pixel shows the green background.
    const host::TColor expected[] = {0x000000, 0x00FF00, 0x020202, 0x030303, 0x020202, 0x000000};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bitmap.Canvas().Pixel(i % 3, i / 3), expected[i]) << i;
}

// A PNG reader reads the .png picture to the pixels of the .bmp one, for render and for frames.
TEST(RenderCommand, PngOutputHoldsThePicturesOfTheBmpOutput) {
    const ScratchDir dir;
    const auto pixels = [](const std::string& file) {
        host::TBitmap bitmap;
        if (file.ends_with(".bmp")) {
            bitmap.LoadFromFile(file);
        } else {
            bitmap.SetHandle(host::gdi::AddBitmap(
                gifimage::cli::DecodePng(testsupport::ReadFileBytes(file)), true));
        }
        return testsupport::RgbPixels(bitmap);
    };
    const std::string gif = testsupport::CorpusDir() + "/wuffs-testdata/muybridge.gif";
    ASSERT_EQ(RunGifimage({"render", gif, dir.Path("a.bmp")}).Status, 0);
    ASSERT_EQ(RunGifimage({"render", gif, dir.Path("a.png")}).Status, 0);
    EXPECT_EQ(pixels(dir.Path("a.png")), pixels(dir.Path("a.bmp")));

    ASSERT_EQ(RunGifimage({"frames", gif, dir.Path("bmp")}).Status, 0);
    ASSERT_EQ(RunGifimage({"frames", "--format", "png", gif, dir.Path("png")}).Status, 0);
    for (const char* name : {"000", "005"})
        EXPECT_EQ(pixels(dir.Path("png/") + name + ".png"),
                  pixels(dir.Path("bmp/") + name + ".bmp"))
            << name;
}

TEST(RenderCommand, UsageErrorsExitWithTwo) {
    const std::string messages[][2] = {
        {"", "missing FILE and OUT"},
        {"a.gif", "missing OUT"},
        {"a.gif b.bmp c", "too many arguments"},
        {"a.gif b.jpg", "OUT must end in .bmp, .png or .rgba"},
        {"--background 12345 a.gif b.bmp", "bad colour '12345'"},
        {"--background", "--background needs a value"},
        {"--bogus a.gif b.bmp", "unknown option '--bogus'"},
    };
    for (const auto& [line, message] : messages) {
        std::vector<std::string> args{"render"};
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            args.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        const CliRun run = RunGifimage(args);
        EXPECT_EQ(run.Status, 2) << line;
        EXPECT_EQ(run.Err.rfind("gifimage render: " + message, 0), 0u) << run.Err;
    }
}

TEST(RenderCommand, AFileThatFailsToLoadLeavesOutAlone) {
    const ScratchDir dir;
    const std::string bad = dir.Write("bad.gif", {'G', 'I', 'F', '8', '9', 'a'});
    const std::string out = dir.Write("keep.rgba", {1, 2, 3});
    const CliRun run = RunGifimage({"render", bad, out});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.rfind("gifimage render: " + bad + ": ", 0), 0u) << run.Err;
    EXPECT_EQ(testsupport::ReadFileBytes(out), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(RunGifimage({"render", dir.Path("missing.gif"), out}).Status, 1);
}

} // namespace
} // namespace clitest
