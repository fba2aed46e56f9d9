// gifimage optimize and gifimage diff, run as a user runs them: the optimised file shows the
// same, diff tells what differs first, and each exit status says what happened.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/cli_runner.h"
#include "tests/cli/real_viewers.h"
#include "tests/support/gif_builder.h"

namespace clitest {
namespace {

using testsupport::Animation;
using testsupport::Bytes;
using testsupport::Frame;
using testsupport::Loop;

// Three frames on a row of three pixels, the second repeating most of the first.
const Bytes kAnimation =
    Animation(3, 1,
              {testsupport::Concat({Loop(0), Frame(0, 0, 3, 1, {1, 1, 1}, 20)}),
               Frame(0, 0, 3, 1, {1, 2, 1}, 20), Frame(0, 0, 3, 1, {1, 2, 3}, 20)});

TEST(OptimizeDiffCommands, EveryLevelWritesASmallerFileThatShowsTheSame) {
    const ScratchDir dir;
    const std::string in = dir.Write("in.gif", kAnimation);
    for (const std::string level : {"-O1", "-O2", "-O3"}) {
        SCOPED_TRACE(level);
        const std::string out = dir.Path("out" + level + ".gif");
        const CliRun optimized = RunGifimage({"optimize", level, in, out});
        ASSERT_EQ(optimized.Status, 0) << optimized.Err;
        // Merging would add a colour to a file this small: no level writes more than IN.
        EXPECT_LE(std::filesystem::file_size(out), kAnimation.size());
        const CliRun same = RunGifimage({"diff", in, out});
        EXPECT_EQ(same.Status, 0) << same.Out << same.Err;
        EXPECT_EQ(same.Out.rfind("same animation: ", 0), 0u) << same.Out;
    }
    const CliRun passes =
        RunGifimage({"optimize", "--passes", "merge,crop", in, dir.Path("p.gif")});
    EXPECT_EQ(passes.Status, 0) << passes.Err;
    EXPECT_EQ(RunGifimage({"diff", in, dir.Path("p.gif")}).Status, 0);
}

TEST(OptimizeDiffCommands, DiffNamesTheFirstDifference) {
    const ScratchDir dir;
    const std::string a = dir.Write("a.gif", kAnimation);
    const std::string b = dir.Write(
        "b.gif", Animation(3, 1,
                           {testsupport::Concat({Loop(0), Frame(0, 0, 3, 1, {1, 1, 1}, 20)}),
                            Frame(0, 0, 3, 1, {1, 3, 1}, 20), Frame(0, 0, 3, 1, {1, 2, 3}, 20)}));
    const std::string slower = dir.Write(
        "c.gif", Animation(3, 1,
                           {testsupport::Concat({Loop(0), Frame(0, 0, 3, 1, {1, 1, 1}, 20)}),
                            Frame(0, 0, 3, 1, {1, 2, 1}, 40), Frame(0, 0, 3, 1, {1, 2, 3}, 20)}));
    const CliRun pixel = RunGifimage({"diff", a, b});
    EXPECT_EQ(pixel.Status, 1);
    EXPECT_NE(pixel.Out.find("picture 1 (frame 1 against frame 1): pixel (1, 0): #020202 against "
                             "#030303"),
              std::string::npos)
        << pixel.Out;
    const CliRun timing = RunGifimage({"diff", a, slower});
    EXPECT_EQ(timing.Status, 1);
    EXPECT_NE(timing.Out.find("shown for 240 ms against 480 ms"), std::string::npos) << timing.Out;
}

TEST(OptimizeDiffCommands, PillowAndImageMagickShowTheOptimisedFilesAsTheirInputs) {
    const ScratchDir dir;
    const std::vector<std::string> inputs = {
        // Restoring frames whose disposals the optimiser drops: Pillow reads 0 as the
        // disposal of the frame before.
        dir.Write("restoring.gif",
                  Animation(3, 1,
                            {Frame(0, 0, 3, 1, {1, 1, 1}, 10, 2), Frame(1, 0, 1, 1, {2}, 10, 2),
                             Frame(0, 0, 3, 1, {3, 2, 3}, 10, 2)})),
        // A delay of 0 between two: ImageMagick keeps the delay before for a frame without a
        // graphic control.
        dir.Write("delays.gif",
                  Animation(3, 1,
                            {Frame(0, 0, 3, 1, {1, 1, 1}, 50), Frame(0, 0, 3, 1, {2, 2, 2}, 0),
                             Frame(0, 0, 3, 1, {3, 3, 3}, 50)})),
        std::string(GIFIMAGE_PICTURES_DIR) + "/Bild21.gif",
    };
    for (const std::string& in : inputs) {
        SCOPED_TRACE(in);
        const auto pillow = PillowPictures(in);
        const auto magick = MagickPictures(in);
        ASSERT_TRUE(pillow && magick) << "Pillow (python3-pil) and ImageMagick: scripts/setup";
        for (const std::string level : {"-O1", "-O2", "-O3"}) {
            SCOPED_TRACE(level);
            const std::string out = dir.Path("out.gif");
            ASSERT_EQ(RunGifimage({"optimize", level, in, out}).Status, 0);
            EXPECT_EQ(PillowPictures(out), pillow);
            EXPECT_EQ(MagickPictures(out), magick);
        }
    }
}

TEST(OptimizeDiffCommands, AStillIsNeverTheSameAsAnAnimation) {
    const ScratchDir dir;
    // Three equal pictures that loop, and the one picture alone.
    const std::string animation =
        dir.Write("equal.gif",
                  Animation(3, 1,
                            {testsupport::Concat({Loop(0), Frame(0, 0, 3, 1, {1, 2, 1}, 20)}),
                             Frame(0, 0, 3, 1, {1, 2, 1}, 20), Frame(0, 0, 3, 1, {1, 2, 1}, 20)}));
    const std::string still =
        dir.Write("still.gif", Animation(3, 1, {Frame(0, 0, 3, 1, {1, 2, 1})}));
    const CliRun differ = RunGifimage({"diff", animation, still});
    EXPECT_EQ(differ.Status, 1);
    EXPECT_NE(differ.Out.find("differ: an animation of 3 frames against a still picture"),
              std::string::npos)
        << differ.Out;
    // The optimiser agrees: the equal pictures stay an animation.
    for (const std::string level : {"-O2", "-O3"}) {
        const std::string out = dir.Path("out" + level + ".gif");
        ASSERT_EQ(RunGifimage({"optimize", level, animation, out}).Status, 0);
        const CliRun same = RunGifimage({"diff", animation, out});
        EXPECT_EQ(same.Status, 0) << level << same.Out;
    }
}

TEST(OptimizeDiffCommands, ColorsRefuseFramesWithoutAnyColourTable) {
    const ScratchDir dir;
    const std::string in =
        dir.Write("none.gif", testsupport::Concat({testsupport::Header(3, 1, 0),
                                                   Frame(0, 0, 3, 1, {0, 1, 2}, 10),
                                                   Frame(0, 0, 3, 1, {1, 2, 3}, 10), Bytes{0x3B}}));
    const CliRun run = RunGifimage({"optimize", "--colors", "16", in, dir.Path("o.gif")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("No global or local color table defined"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("o.gif")));
}

TEST(OptimizeDiffCommands, TroubleIsStatusTwoForDiffAndOneForOptimize) {
    const ScratchDir dir;
    const std::string a = dir.Write("a.gif", kAnimation);
    EXPECT_EQ(RunGifimage({"diff", a, dir.Path("missing.gif")}).Status, 2);
    EXPECT_EQ(RunGifimage({"diff", a}).Status, 2);
    EXPECT_EQ(RunGifimage({"optimize", dir.Path("missing.gif"), dir.Path("o.gif")}).Status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("o.gif")));
    // A header and a trailer: it reads, and has nothing to write.
    const std::string empty =
        dir.Write("empty.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B});
    const CliRun noFrames = RunGifimage({"optimize", empty, dir.Path("o.gif")});
    EXPECT_EQ(noFrames.Status, 1);
    EXPECT_NE(noFrames.Err.find("empty.gif: the file has no frames"), std::string::npos)
        << noFrames.Err;
    const CliRun level = RunGifimage({"optimize", "-O7", a, dir.Path("o.gif")});
    EXPECT_EQ(level.Status, 2);
    EXPECT_NE(level.Err.find("unknown level '7'"), std::string::npos) << level.Err;
    EXPECT_EQ(RunGifimage({"optimize", "--passes", "merge,shrink", a, dir.Path("o.gif")}).Status,
              2);
}

TEST(OptimizeDiffCommands, ColorsChangeOnlyTheColours) {
    const ScratchDir dir;
    const std::string in = dir.Write("in.gif", kAnimation);
    // Three greys fit four entries with the one that merging takes: nothing changes.
    const std::string four = dir.Path("four.gif");
    ASSERT_EQ(RunGifimage({"optimize", "--colors", "4", in, four}).Status, 0);
    EXPECT_EQ(RunGifimage({"diff", in, four}).Status, 0);
    // Two colours for three: the screen, the loop and the pictures' order stay, a colour not.
    const std::string two = dir.Path("two.gif");
    const CliRun reduced =
        RunGifimage({"optimize", "-O1", "--colors=2", "--dither", "none", in, two});
    ASSERT_EQ(reduced.Status, 0) << reduced.Err;
    const CliRun info = RunGifimage({"info", two});
    EXPECT_NE(info.Out.find("global colors     2\n"), std::string::npos) << info.Out;
    const CliRun diff = RunGifimage({"diff", in, two});
    EXPECT_EQ(diff.Status, 1);
    EXPECT_NE(diff.Out.find("differ: picture "), std::string::npos) << diff.Out;
}

TEST(OptimizeDiffCommands, ColorOptionsAreCheckedAsConvertChecksThem) {
    const ScratchDir dir;
    const std::string in = dir.Write("in.gif", kAnimation);
    const struct {
        std::vector<std::string> Options;
        std::string Message;
    } cases[] = {
        {{"--dither", "none"}, "--dither needs --colors"},
        {{"--colors", "1"}, "bad colour count '1' (2 to 256)"},
        {{"--colors", "257"}, "bad colour count '257' (2 to 256)"},
        {{"--colors", "16", "--dither", "ordered"}, "unknown dither 'ordered'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"optimize"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        args.insert(args.end(), {in, dir.Path("o.gif")});
        const CliRun run = RunGifimage(args);
        EXPECT_EQ(run.Status, 2) << c.Message;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("o.gif")));
}

} // namespace
} // namespace clitest
