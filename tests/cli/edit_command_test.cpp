// gifimage edit, run as a user runs it: each option against what gifsicle makes of the same
// option (the pictures giflib composes, their delays, the screen and the loop), then merging,
// exploding, batches and the errors.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/cli/cli_runner.h"
#include "tests/support/corpus.h"
#include "tests/support/edited_animation.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/viewer_composer.h"

namespace clitest {
namespace {

using testsupport::Bytes;
using testsupport::DecodeWithGiflib;
using testsupport::PlayAsViewer;
using testsupport::Viewer;
using testsupport::ViewerPlay;

ViewerPlay Played(const std::string& file) {
    return PlayAsViewer(testsupport::ReadFileBytes(file), Viewer::Giflib);
}

bool HaveGifsicle() {
    return std::system("gifsicle --version >/dev/null 2>&1") == 0;
}

TEST(EditCommand, EachOptionShowsWhatGifsicleShowsForIt) {
    if (!HaveGifsicle())
        GTEST_SKIP() << "gifsicle is not installed (scripts/setup installs it)";
    const struct {
        std::vector<std::string> Ours;
        std::string Theirs; // gifsicle's options; IN stands where the input goes
    } cases[] = {
        {{"--frames", "0-1"}, "IN '#0-1'"},
        {{"--frames", "3,0,-2"}, "IN '#3' '#0' '#-2'"},
        {{"--delete", "1-2"}, "IN --delete '#1-2'"},
        {{"--delay", "7"}, "-d7 IN"},
        {{"--delay", "7", "--at", "1,3"},
         "IN --same-delay '#0' -d7 '#1' --same-delay '#2' -d7 '#3'"},
        {{"--loop", "forever"}, "--loopcount=forever IN"},
        {{"--loop", "5"}, "--loopcount=5 IN"},
        {{"--no-loop"}, "--no-loopcount IN"},
        {{"--disposal", "background"}, "--disposal=background IN"},
        {{"--disposal", "previous", "--at", "0"},
         "IN --disposal=previous '#0' --same-disposal '#1-3'"},
        {{"--transparent", "010101"}, "--transparent='#010101' IN"},
        {{"--no-transparent"}, "--no-transparent IN"},
        {{"--crop", "1,1+4x2"}, "--crop 1,1+4x2 IN"},
        {{"--crop", "0,3+2x1"}, "--crop 0,3+2x1 IN"},
        // gifsicle refuses a crop past the edge; ours clips it to the screen.
        {{"--crop", "4,2+10x10"}, "--crop 4,2+2x2 IN"},
        {{"--rotate", "90"}, "--rotate-90 IN"},
        {{"--rotate", "180"}, "--rotate-180 IN"},
        {{"--rotate", "270"}, "--rotate-270 IN"},
        {{"--flip", "h"}, "--flip-horizontal IN"},
        {{"--flip", "v"}, "--flip-vertical IN"},
        {{"--frames", "2-3", "--rotate", "90", "--delay", "3"}, "--rotate-90 -d3 IN '#2-3'"},
        // Growing by whole factors repeats pixels in both: the pictures agree exactly.
        {{"--resize", "12x_"}, "--resize 12x_ IN"},
        {{"--scale", "3"}, "--scale 3 IN"},
    };
    const ScratchDir dir;
    const std::string in = dir.Write("in.gif", testsupport::MixedAnimation());
    int number = 0;
    for (const auto& c : cases) {
        const std::string ours = dir.Path("ours" + std::to_string(number) + ".gif");
        const std::string theirs = dir.Path("theirs" + std::to_string(number++) + ".gif");
        std::string command = "gifsicle " + c.Theirs + " > " + theirs;
        command.replace(command.find("IN"), 2, in);
        SCOPED_TRACE(command);
        std::vector<std::string> args = {"edit"};
        args.insert(args.end(), c.Ours.begin(), c.Ours.end());
        args.insert(args.end(), {in, ours});
        const CliRun run = RunGifimage(args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        ASSERT_EQ(std::system(command.c_str()), 0);
        const ViewerPlay a = Played(ours);
        const ViewerPlay b = Played(theirs);
        EXPECT_TRUE(DecodeWithGiflib(testsupport::ReadFileBytes(ours)).Complete);
        EXPECT_EQ(a.Width, b.Width);
        EXPECT_EQ(a.Height, b.Height);
        EXPECT_EQ(a.Loop, b.Loop);
        ASSERT_EQ(a.Pictures.size(), b.Pictures.size());
        for (std::size_t i = 0; i < a.Pictures.size(); ++i) {
            EXPECT_EQ(a.Pictures[i].Pixels, b.Pictures[i].Pixels) << "picture " << i;
            EXPECT_EQ(a.Pictures[i].Delay, b.Pictures[i].Delay) << "picture " << i;
        }
    }
}

TEST(EditCommand, MergesInputsAndExplodesFrames) {
    const ScratchDir dir;
    const std::string in = dir.Write("in.gif", testsupport::MixedAnimation());
    const CliRun merged = RunGifimage({"edit", in, in, dir.Path("both.gif")});
    ASSERT_EQ(merged.Status, 0) << merged.Err;
    EXPECT_EQ(merged.Out, dir.Path("both.gif") + ": 8 frames, " +
                              std::to_string(std::filesystem::file_size(dir.Path("both.gif"))) +
                              " bytes\n");
    const CliRun exploded =
        RunGifimage({"edit", "--explode", "--frames", "1-2", in, dir.Path("f-%02d.gif")});
    ASSERT_EQ(exploded.Status, 0) << exploded.Err;
    for (const std::string name : {"f-00.gif", "f-01.gif"}) {
        const auto read = DecodeWithGiflib(testsupport::ReadFileBytes(dir.Path(name)));
        EXPECT_TRUE(read.Complete);
        EXPECT_EQ(read.Frames.size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("f-02.gif")));
}

TEST(EditCommand, BatchChangesEachFileInPlaceAndLeavesAFailedOneAlone) {
    const ScratchDir dir;
    const Bytes mixed = testsupport::MixedAnimation();
    const std::string a = dir.Write("a.gif", mixed);
    const Bytes broken(mixed.begin(), mixed.begin() + 20);
    const std::string b = dir.Write("b.gif", broken);
    const std::string c = dir.Write("c.gif", mixed);
    const CliRun run = RunGifimage({"edit", "-b", "--delay", "9", a, b, c});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("b.gif"), std::string::npos) << run.Err;
    EXPECT_EQ(testsupport::ReadFileBytes(b), broken);
    for (const std::string& file : {a, c})
        for (const auto& frame : DecodeWithGiflib(testsupport::ReadFileBytes(file)).Frames)
            EXPECT_EQ(frame.DelayCentiseconds, 9);
}

TEST(EditCommand, CommentsAreAddedAndStripped) {
    const ScratchDir dir;
    const std::string in = dir.Write("in.gif", testsupport::MixedAnimation());
    const std::string out = dir.Path("out.gif");
    ASSERT_EQ(RunGifimage({"edit", "--comment", "hello", in, out}).Status, 0);
    EXPECT_NE(RunGifimage({"info", out}).Out.find("hello"), std::string::npos);
    ASSERT_EQ(RunGifimage({"edit", "--strip-comments", out, out}).Status, 0);
    EXPECT_EQ(RunGifimage({"info", out}).Out.find("hello"), std::string::npos);
}

TEST(EditCommand, TheBackgroundBecomesAColourOfTheGlobalTable) {
    const ScratchDir dir;
    const std::string in = dir.Write("in.gif", testsupport::MixedAnimation());
    const std::string out = dir.Path("out.gif");
    ASSERT_EQ(RunGifimage({"edit", "--background", "020202", in, out}).Status, 0);
    EXPECT_NE(RunGifimage({"info", out}).Out.find("background index  2"), std::string::npos);
}

TEST(EditCommand, BadOptionsAndImpossibleEditsSayWhatIsWrong) {
    const ScratchDir dir;
    const std::string in = dir.Write("in.gif", testsupport::MixedAnimation());
    const std::string out = dir.Path("out.gif");
    const struct {
        std::vector<std::string> Args;
        int Status;
        std::string Message;
    } cases[] = {
        {{"--frames", "", in, out}, 2, "bad value '' for --frames"},
        {{"--frames", "1-x", in, out}, 2, "bad value '1-x' for --frames"},
        {{"--at", "1", in, out}, 2, "--at must follow --delay or --disposal"},
        {{"--delay", "70000", in, out}, 2, "bad value '70000' for --delay"},
        {{"--disposal", "gone", in, out}, 2, "none, keep, background or previous"},
        {{"--crop", "1,1+0x2", in, out}, 2, "X,Y+WxH"},
        {{"--rotate", "45", in, out}, 2, "90, 180 or 270"},
        {{"--resize", "_x_", in, out}, 2, "WxH, Wx_ or _xH"},
        {{"--scale", "-2", in, out}, 2, "a factor above 0"},
        {{"--filter", "cubic", in, out}, 2, "box, mitchell or lanczos"},
        {{"--lossy=300", in, out}, 2, "bad value '300' for --lossy"},
        {{"--explode", in, dir.Path("plain.gif")}, 2, "one %d"},
        {{"--explode", in, dir.Path("%d-%d.gif")}, 2, "one %d"},
        {{"-b", "--explode", in}, 2, "cannot go together"},
        {{in}, 2, "missing OUT"},
        {{"--frames", "0,4", in, out}, 1, "Frame number out of range: 4"},
        {{"--frames", "0-2000000000", in, out}, 1, "out of range: 2000000000"},
        {{"--delete", "0--1", in, out}, 1, "No frame would be left"},
        {{"--crop", "6,0+2x2", in, out}, 1, "outside the logical screen"},
        {{"--delay", "5", "--at", "9", in, out}, 1, "out of range: 9"},
        {{"--background", "123456", in, out}, 1, "not in the global colour table"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"edit"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const CliRun run = RunGifimage(args);
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// Every option on every file of the corpus and every day picture: no crash, and a file giflib
// reads whenever the command says it wrote one (a file it cannot edit is refused in words).
TEST(EditCommand, EveryOptionOnRealFilesGivesFilesGiflibReads) {
    std::vector<std::string> files = testsupport::CorpusGifFiles();
    for (const auto& entry : std::filesystem::directory_iterator(GIFIMAGE_PICTURES_DIR))
        if (entry.path().extension() == ".gif")
            files.push_back(entry.path().string());
    const std::vector<std::vector<std::string>> chains = {
        {"--frames", "-1,0,0", "--rotate", "90", "--flip", "h", "--crop", "1,1+9999x9999",
         "--delay", "4", "--at", "0", "--loop", "forever", "--comment", "edited", "--lossy"},
        {"--delete", "0", "--disposal", "previous", "--no-transparent", "--rotate", "270",
         "--strip-comments", "--no-loop", "-O2"},
        {"--flip", "v", "--crop", "0,0+1x1", "--transparent", "000000", "--colors", "16",
         "--lossy=200"},
        {"--resize", "1x1", "--filter", "lanczos"},
        {"--scale", "4", "--filter", "mitchell"},
    };
    const ScratchDir dir;
    const std::string out = dir.Path("out.gif");
    for (const std::string& file : files)
        for (const auto& chain : chains) {
            std::vector<std::string> args = {"edit"};
            args.insert(args.end(), chain.begin(), chain.end());
            args.insert(args.end(), {file, out});
            const CliRun run = RunGifimage(args);
            SCOPED_TRACE(file + " " + chain.front());
            ASSERT_LE(run.Status, 1) << run.Err;
            if (run.Status == 0)
                EXPECT_TRUE(DecodeWithGiflib(testsupport::ReadFileBytes(out)).Complete);
            else
                EXPECT_NE(run.Err.find("gifimage edit: "), std::string::npos);
            std::filesystem::remove(out);
        }
}

} // namespace
} // namespace clitest
