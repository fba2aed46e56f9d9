// `gifimage frames`, run as a user runs it: its usage errors, every animation of the corpus,
// and composed pictures that match pictures composed independently from giflib's frames.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/file_stream.h"
#include "host/graphics/bitmap.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/json_value.h"
#include "tests/support/corpus.h"
#include "tests/support/giflib_oracle.h"

namespace clitest {
namespace {

namespace fs = std::filesystem;
using Rgba = std::vector<std::uint8_t>;

std::string Corpus(const std::string& name) {
    return testsupport::CorpusDir() + "/wuffs-testdata/" + name;
}

JsonValue ReadList(const ScratchDir& dir, const std::string& name) {
    const auto bytes = testsupport::ReadFileBytes(dir.Path(name) + "/frames.json");
    return ParseJson(std::string(bytes.begin(), bytes.end()));
}

// What a viewer shows, composed from giflib's indices, colour tables and graphic controls: a
// screen filled with background; each frame drawn over it without its transparent pixels; the
// picture taken; then the frame's area filled with background (disposal 2) or the screen put
// back as it was before the frame (disposal 3).
std::vector<Rgba> ComposeWithGiflib(const std::string& path, std::uint32_t background) {
    const testsupport::OracleImage oracle =
        testsupport::DecodeWithGiflib(testsupport::ReadFileBytes(path));
    const Rgba fill = {std::uint8_t(background >> 16), std::uint8_t(background >> 8),
                       std::uint8_t(background), 255};
    Rgba screen;
    for (int i = 0; i < oracle.Width * oracle.Height; ++i)
        screen.insert(screen.end(), fill.begin(), fill.end());
    std::vector<Rgba> pictures;
    for (const testsupport::OracleFrame& frame : oracle.Frames) {
        const Rgba before = screen;
        const auto each = [&](const std::function<void(int at, int source)>& visit) {
            for (int y = 0; y < frame.Height; ++y)
                for (int x = 0; x < frame.Width; ++x)
                    if (frame.Left + x < oracle.Width && frame.Top + y < oracle.Height)
                        visit(4 * ((frame.Top + y) * oracle.Width + frame.Left + x),
                              y * frame.Width + x);
        };
        each([&](int at, int source) {
            const int index = frame.Pixels[source];
            if (index == frame.TransparentIndex)
                return;
            std::copy_n(frame.Colors.begin() + 3 * index, 3, screen.begin() + at);
        });
        pictures.push_back(screen);
        if (frame.Disposal == DISPOSE_BACKGROUND)
            each([&](int at, int) { std::copy(fill.begin(), fill.end(), screen.begin() + at); });
        else if (frame.Disposal == DISPOSE_PREVIOUS)
            screen = before;
    }
    return pictures;
}

TEST(FramesCommand, PicturesMatchOnesComposedFromGiflibsFrames) {
    // Transparent frames over each other, and a frame that restores the background.
    for (const std::string name :
         {"gifplayer-muybridge.gif", "artificial-gif/background-color.gif"}) {
        SCOPED_TRACE(name);
        const ScratchDir dir;
        const CliRun run = RunGifimage({"frames", "--background", "123456", "--format", "rgba",
                                        Corpus(name), dir.Path("out")});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const std::vector<Rgba> expected = ComposeWithGiflib(Corpus(name), 0x123456);
        const JsonValue list = ReadList(dir, "out");
        ASSERT_EQ(list["pictures"].Array.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const JsonValue& picture = list["pictures"][i];
            EXPECT_EQ(picture["frame"].Number, static_cast<std::int64_t>(i));
            const auto bytes =
                testsupport::ReadFileBytes(dir.Path("out") + "/" + picture["file"].String);
            EXPECT_TRUE(bytes == expected[i]) << "picture " << i;
        }
    }
}

TEST(FramesCommand, WritesThePicturesOfEveryAnimationOfTheCorpus) {
    int animations = 0;
    for (const std::string& path : testsupport::CorpusGifFiles()) {
        gifimage::TGIFImage image;
        try {
            host::TFileStream file(path, host::fmOpenRead);
            image.LoadFromStream(file);
        } catch (const std::exception&) {
            continue;
        }
        if (image.Frames().ItemCount() < 2)
            continue;
        SCOPED_TRACE(path);
        ++animations;
        // One pass shows every frame up to the first empty one.
        std::size_t shown = 0;
        while (shown < std::size_t(image.Frames().ItemCount()) &&
               !image.Frames().FrameAt(int(shown))->IsEmpty())
            ++shown;
        const ScratchDir dir;
        const CliRun run = RunGifimage({"frames", path, dir.Path("out")});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const JsonValue list = ReadList(dir, "out");
        EXPECT_EQ(list["width"].Number, image.Width());
        ASSERT_EQ(list["pictures"].Array.size(), shown);
        for (std::size_t i = 0; i < shown; ++i) {
            const JsonValue& picture = list["pictures"][i];
            EXPECT_EQ(picture["file"].String, (i < 10    ? "00"
                                               : i < 100 ? "0"
                                                         : "") +
                                                  std::to_string(i) + ".bmp");
            host::TBitmap bitmap;
            host::TFileStream file(dir.Path("out") + "/" + picture["file"].String,
                                   host::fmOpenRead);
            bitmap.LoadFromStream(file);
            EXPECT_EQ(bitmap.Width(), image.Width());
            EXPECT_EQ(bitmap.Height(), image.Height());
            EXPECT_GE(picture["delay_ms"].Number, 36);
        }
    }
    EXPECT_GE(animations, 3);
}

TEST(FramesCommand, DelaysInTheListAreTheOnesThePainterWaits) {
    const ScratchDir dir;
    const CliRun run = RunGifimage({"frames", Corpus("muybridge.gif"), dir.Path("out")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Ten hundredths a frame, twelve milliseconds a unit.
    const JsonValue list = ReadList(dir, "out");
    ASSERT_EQ(list["pictures"].Array.size(), 15u);
    for (const JsonValue& picture : list["pictures"].Array)
        EXPECT_EQ(picture["delay_ms"].Number, 120);
}

TEST(FramesCommand, UsageErrorsAndUnreadableFiles) {
    const ScratchDir dir;
    const std::string gif = Corpus("muybridge.gif");
    struct Case {
        std::vector<std::string> Args;
        int Status;
        std::string Message;
    };
    const Case cases[] = {
        {{"frames"}, 2, "missing FILE and OUTDIR"},
        {{"frames", gif}, 2, "missing OUTDIR"},
        {{"frames", gif, "a", "b"}, 2, "too many arguments"},
        {{"frames", "--background", "12345", gif, "a"}, 2, "bad colour '12345'"},
        {{"frames", "--format", "jpeg", gif, "a"}, 2, "unknown format 'jpeg'"},
        {{"frames", "--format"}, 2, "--format needs a value"},
        {{"frames", "--fast", gif, "a"}, 2, "unknown option '--fast'"},
        {{"frames", dir.Path("missing.gif"), dir.Path("a")}, 1, "missing.gif"},
        {{"frames", gif, dir.Write("file", {1})}, 1, "cannot create the directory"},
        {{"frames", gif, "-"}, 2, "OUTDIR must be a folder, not standard output"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        const CliRun run = RunGifimage(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
    EXPECT_FALSE(fs::exists(dir.Path("a")));
    EXPECT_FALSE(fs::exists("-"));
}

// A folder played into again holds what its new frames.json lists: the pictures the earlier
// run listed and this one did not write again are removed, and nothing else is.
TEST(FramesCommand, APictureOfAnEarlierRunThatThisOneDoesNotWriteIsRemoved) {
    const ScratchDir dir;
    const std::string out = dir.Path("out");
    ASSERT_EQ(RunGifimage({"frames", Corpus("muybridge.gif"), out}).Status, 0);
    // Files of the user's own, one named like a picture, and one beside the folder that a
    // hostile list names.
    for (const std::string name : {"out/notes.txt", "out/099.bmp", "victim.bmp"})
        dir.Write(name, {1});
    std::ofstream(out + "/frames.json", std::ios::app)
        << R"({"pictures":[{"file":"../victim.bmp"},{"file":"/tmp/x.bmp"}]})";

    const CliRun again =
        RunGifimage({"frames", "--format", "png", Corpus("hippopotamus.regular.gif"), out});
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_NE(again.Err.find(out + ": removed 15 pictures of an earlier run"), std::string::npos)
        << again.Err;
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(out))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"000.png", "frames.json", "notes.txt", "099.bmp"}));
    EXPECT_TRUE(fs::exists(dir.Path("victim.bmp")));

    // Played once more the same way, nothing is left over to remove and nothing is said.
    const CliRun same =
        RunGifimage({"frames", "--format", "png", Corpus("hippopotamus.regular.gif"), out});
    EXPECT_EQ(same.Status, 0);
    EXPECT_EQ(same.Err, "");
}

} // namespace
} // namespace clitest
