// gifimage convert, through the built program: stills and animations from PNG, BMP and ICO
// files that giflib, gdk-pixbuf and our reader read back, transparency from alpha and from a
// named colour, exact colour counts, a palette taken from a GIF file, and the usage errors.

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <set>

#include "cli/png_file.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/blank_rle_files.h"
#include "tests/support/corpus.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/pictures.h"

namespace clitest {
namespace {

using host::gdi::Surface;

const std::string kBitmaps = testsupport::CorpusDir() + "/wuffs-testdata/bitmaps/";

// A 32-bit picture: a colour ramp, alpha 0 in the left quarter.
Surface RampWithClearEdge(int width, int height) {
    Surface picture(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Row(y) + 4 * x;
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = 200;
            p[3] = x < width / 4 ? 0 : 255;
        }
    return picture;
}

std::unique_ptr<gifimage::TGIFImage> ReadGif(const std::string& file) {
    auto image = std::make_unique<gifimage::TGIFImage>();
    host::TMemoryStream stream;
    stream.LoadFromFile(file);
    image->LoadFromStream(stream);
    return image;
}

// The picture giflib decodes from a frame, as red, green, blue bytes.
std::vector<std::uint8_t> Shown(const testsupport::OracleFrame& frame) {
    std::vector<std::uint8_t> rgb;
    for (const std::uint8_t index : frame.Pixels)
        rgb.insert(rgb.end(), frame.Colors.begin() + 3 * index,
                   frame.Colors.begin() + 3 * index + 3);
    return rgb;
}

TEST(ConvertCommand, AStillFromABmpFileIsTheSamePicture) {
    const ScratchDir dir;
    const CliRun run =
        RunGifimage({"convert", kBitmaps + "hibiscus.regular.bmp", dir.Path("h.gif")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, dir.Path("h.gif") + ": 312 x 442, 1 frame\n");
    EXPECT_EQ(run.Err, "") << "no progress when standard error is not a terminal";
    const auto gif = testsupport::DecodeWithGiflib(testsupport::ReadFileBytes(dir.Path("h.gif")));
    ASSERT_TRUE(gif.Complete);
    ASSERT_EQ(gif.Frames.size(), 1u);
    host::TBitmap source;
    source.LoadFromFile(kBitmaps + "hibiscus.regular.bmp");
    EXPECT_GT(testsupport::Psnr(testsupport::RgbPixels(source), Shown(gif.Frames[0])), 30);
}

// --colors N gives exactly N colours, whether N is a power of two or not; the colour table
// has the power of two that holds them. With transparent pixels, the transparent colour is
// one of the N.
TEST(ConvertCommand, ColorsGivesExactlyThatManyColors) {
    const ScratchDir dir;
    const std::string png =
        dir.Write("ramp.png", gifimage::cli::EncodePng(RampWithClearEdge(64, 64), true));
    struct Case {
        std::string Palette;
        int Colors;
        std::string Picture;
        bool Transparent;
    };
    const Case cases[] = {
        {"refined", 2, kBitmaps + "hibiscus.regular.bmp", false},
        {"refined", 5, kBitmaps + "hibiscus.regular.bmp", false},
        {"refined", 16, kBitmaps + "hibiscus.regular.bmp", false},
        {"optimal", 100, kBitmaps + "hibiscus.regular.bmp", false},
        {"refined", 255, kBitmaps + "hibiscus.regular.bmp", false},
        {"refined", 7, png, true},
        {"refined", 8, png, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Palette + " " + std::to_string(c.Colors));
        const std::string out = dir.Path("out.gif");
        const CliRun run = RunGifimage({"convert", "--palette", c.Palette, "--colors",
                                        std::to_string(c.Colors), c.Picture, out});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const auto gif = testsupport::DecodeWithGiflib(testsupport::ReadFileBytes(out));
        ASSERT_TRUE(gif.Complete);
        const testsupport::OracleFrame& frame = gif.Frames[0];
        std::set<int> used(frame.Pixels.begin(), frame.Pixels.end());
        EXPECT_EQ(used.count(frame.TransparentIndex) == 1, c.Transparent);
        EXPECT_EQ(int(used.size()), c.Colors);
        EXPECT_EQ(int(frame.Colors.size() / 3), int(std::bit_ceil(unsigned(c.Colors))));
    }
}

// PNG, BMP and ICO frames; the PNG's clear quarter is transparent.
TEST(ConvertCommand, AThreeFrameAnimationReadsBackEverywhere) {
    const ScratchDir dir;
    const std::string png =
        dir.Write("ramp.png", gifimage::cli::EncodePng(RampWithClearEdge(40, 30), true));
    const std::string out = dir.Path("anim.gif");
    const CliRun run =
        RunGifimage({"convert", "--delay", "25", "--loop", "2", png, kBitmaps + "hat.bmp",
                     kBitmaps + "hippopotamus.regular.ico", out});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, out + ": 90 x 112, 3 frames\n");

    const auto gif = testsupport::DecodeWithGiflib(testsupport::ReadFileBytes(out));
    ASSERT_TRUE(gif.Complete);
    ASSERT_EQ(gif.Frames.size(), 3u);
    EXPECT_EQ(gif.Frames[0].Width, 40);
    EXPECT_EQ(gif.Frames[1].Width, 90);
    EXPECT_EQ(gif.Frames[2].Width, 36);
    const auto& first = gif.Frames[0];
    ASSERT_GE(first.TransparentIndex, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(first.Pixels[std::size_t(y * 40 + x)] == first.TransparentIndex, x < 10)
                << x << "," << y;

    const auto image = ReadGif(out);
    ASSERT_EQ(image->Frames().ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto* control = image->Frames().FrameAt(i)->ControlExtension();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->DelayHundredths(), 25);
    }
    const auto& extensions = image->Frames().FrameAt(0)->Extensions();
    ASSERT_GT(extensions.ItemCount(), 0);
    const auto* loop = dynamic_cast<const gifimage::TGIFAppExtNSLoop*>(extensions.ItemAt(0));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->LoopCount(), 2);

    // gdk-pixbuf's GIF loader reads it too.
    const std::string thumbnail = dir.Path("thumb.png");
    ASSERT_EQ(std::system(("gdk-pixbuf-thumbnailer -s 64 " + out + " " + thumbnail).c_str()), 0);
    const Surface shown = gifimage::cli::DecodePng(testsupport::ReadFileBytes(thumbnail));
    EXPECT_EQ(std::max(shown.Width(), shown.Height()), 64);
}

// Icons whose image is PNG-compressed: the command lends the icon reader its PNG decoder.
TEST(ConvertCommand, ReadsIconsOfPngImages) {
    const ScratchDir dir;
    const auto png = gifimage::cli::EncodePng(RampWithClearEdge(16, 8), true);
    std::vector<std::uint8_t> icon = {0,  0, 1, 0, 1, 0, // an icon file of one image
                                      16, 8, 0, 0, 1, 0, 32, 0};
    const auto size = static_cast<std::uint32_t>(png.size());
    for (const std::uint32_t v : {size, 22u})
        for (int shift = 0; shift < 32; shift += 8)
            icon.push_back(static_cast<std::uint8_t>(v >> shift));
    icon.insert(icon.end(), png.begin(), png.end());
    const CliRun run = RunGifimage({"convert", dir.Write("png.ico", icon), dir.Path("icon.gif")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto gif =
        testsupport::DecodeWithGiflib(testsupport::ReadFileBytes(dir.Path("icon.gif")));
    ASSERT_TRUE(gif.Complete);
    const auto& frame = gif.Frames[0];
    ASSERT_EQ(frame.Width, 16);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(frame.Pixels[std::size_t(x)] == frame.TransparentIndex, x < 4) << x;
}

TEST(ConvertCommand, ANamedColourIsTransparentAndAPaletteComesFromAGifFile) {
    const ScratchDir dir;
    // The palette: the first convert's colour table, two colours of black and white.
    ASSERT_EQ(RunGifimage({"convert", "--palette", "bw", kBitmaps + "hat.bmp", dir.Path("bw.gif")})
                  .Status,
              0);
    Surface picture(6, 2, 32);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y) {
            const std::uint8_t v = x < 2 ? 20 : x < 4 ? 240 : 0;
            std::uint8_t* p = picture.Row(y) + 4 * x;
            p[0] = v, p[1] = x >= 4 ? 255 : v, p[2] = v, p[3] = 255; // x >= 4: green
        }
    const std::string png = dir.Write("p.png", gifimage::cli::EncodePng(picture, false));
    const CliRun run = RunGifimage({"convert", "--palette", dir.Path("bw.gif"), "--transparent",
                                    "00ff00", png, dir.Path("out.gif")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto gif = testsupport::DecodeWithGiflib(testsupport::ReadFileBytes(dir.Path("out.gif")));
    ASSERT_TRUE(gif.Complete);
    const auto& frame = gif.Frames[0];
    const auto rgb = Shown(frame);
    for (int x = 0; x < 6; ++x) {
        const bool clear = frame.Pixels[std::size_t(x)] == frame.TransparentIndex;
        EXPECT_EQ(clear, x >= 4) << x;
        if (!clear) {
            EXPECT_EQ(rgb[std::size_t(3 * x)], x < 2 ? 0 : 255) << x;
        }
    }
}

TEST(ConvertCommand, UsageErrorsAndUnreadablePictures) {
    const ScratchDir dir;
    const std::string bmp = kBitmaps + "hat.bmp";
    struct Case {
        std::vector<std::string> Args;
        int Status;
        std::string Message;
    };
    const Case cases[] = {
        {{}, 2, "missing IN and OUT.gif"},
        {{bmp}, 2, "missing OUT.gif"},
        {{bmp, "out.png"}, 2, "OUT must end in .gif"},
        {{"--palette", "sepia", bmp, "o.gif"}, 2, "unknown palette 'sepia'"},
        {{"--colors", "1", bmp, "o.gif"}, 2, "bad colour count '1'"},
        {{"--dither", "ordered", bmp, "o.gif"}, 2, "unknown dither 'ordered'"},
        {{"--delay", "-1", bmp, "o.gif"}, 2, "bad delay '-1'"},
        {{"--loop", "x", bmp, "o.gif"}, 2, "bad loop count 'x'"},
        {{"--transparent", "red", bmp, "o.gif"}, 2, "bad colour 'red'"},
        {{dir.Write("note.txt", {'h', 'i'}), dir.Path("o.gif")}, 1, "not a BMP, ICO or PNG file"},
        {{dir.Path("missing.png"), dir.Path("o.gif")}, 1, "No such file or directory"},
        {{dir.Write("tall.bmp", testsupport::BlankRleBmp(1, 100000)), dir.Path("o.gif")},
         1,
         "Bitmap is too large: 1 x 100000 pixels, and a side may have at most 65535"},
        {{dir.Write("bomb.ico", testsupport::BlankRleIcon(32, 32, 8208, 15632)), dir.Path("o.gif")},
         1,
         "Icon image is not valid: image 1 claims 8208 x 15632 pixels"},
    };
    const std::string kept = dir.Write("kept.gif", {1, 2, 3});
    for (const Case& c : cases) {
        std::vector<std::string> args{"convert"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const CliRun run = RunGifimage(args);
        EXPECT_EQ(run.Status, c.Status) << c.Message;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
    EXPECT_EQ(RunGifimage({"convert", dir.Path("missing.bmp"), kept}).Status, 1);
    EXPECT_EQ(testsupport::ReadFileBytes(kept), (std::vector<std::uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace clitest
