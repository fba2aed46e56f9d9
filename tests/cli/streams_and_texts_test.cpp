// What every command promises alike, run through the built program: standard input and output
// stand in for files without changing a byte, what a command tells goes where it spoils no
// output, files that cannot be read say why, and the help texts say what each command takes
// and answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/cli/cli_runner.h"
#include "tests/support/corpus.h"
#include "tests/support/gif_builder.h"

namespace clitest {
namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;

const std::string kWuffs = testsupport::CorpusDir() + "/wuffs-testdata/";

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Every command that writes a GIF file writes the same bytes to standard output (OUT "-") as
// to a file, with nothing else on standard output: the line that tells what was written goes
// to standard error then. IN may be "-" too, which reads the same file from standard input.
TEST(StandardStreams, StandardOutputGetsTheBytesAFileGets) {
    struct Case {
        std::vector<std::string> Args; // OUT is added last
        std::string In;                // given as the last argument before OUT, or as "-"
    };
    // Both grow under plain optimisation; -O3 gives them back as they were.
    const std::string growing = kWuffs + "animated-red-blue.gif";
    const Case cases[] = {
        {{"recode"}, kWuffs + "hippopotamus.regular.gif"},
        {{"recode", "--encoding", "rle"}, kWuffs + "pjw-thumbnail.gif"},
        {{"optimize", "-O1"}, kWuffs + "muybridge.gif"},
        {{"optimize", "-O2"}, kWuffs + "muybridge.gif"},
        {{"optimize", "-O3"}, growing},
        {{"optimize", "-O3"}, kWuffs + "hippopotamus.regular.gif"},
        {{"optimize", "--colors", "7"}, kWuffs + "muybridge.gif"},
        {{"convert"}, kWuffs + "bitmaps/hat.bmp"},
        {{"convert", "--colors", "5"}, kWuffs + "bitmaps/hat.bmp"},
    };
    const ScratchDir dir;
    for (const Case& c : cases) {
        for (const bool fromStdin : {false, true}) {
            std::vector<std::string> args = c.Args;
            args.push_back(fromStdin ? "-" : c.In);
            SCOPED_TRACE(args[0] + " " + args[1] + (fromStdin ? " from standard input" : ""));
            const std::string input = Text(testsupport::ReadFileBytes(c.In));
            ASSERT_LT(input.size(), 65536u);
            const std::string* stdinText = fromStdin ? &input : nullptr;

            std::vector<std::string> toFile = args;
            toFile.push_back(dir.Path("out.gif"));
            const CliRun file = RunGifimage(toFile, stdinText);
            ASSERT_EQ(file.Status, 0) << file.Err;
            EXPECT_EQ(file.Out.rfind(dir.Path("out.gif") + ": ", 0), 0u) << file.Out;
            const std::string written = Text(testsupport::ReadFileBytes(dir.Path("out.gif")));

            std::vector<std::string> toStdout = args;
            toStdout.push_back("-");
            const CliRun piped = RunGifimage(toStdout, stdinText);
            ASSERT_EQ(piped.Status, 0) << piped.Err;
            EXPECT_TRUE(piped.Out == written)
                << piped.Out.size() << " bytes, not " << written.size();
            EXPECT_EQ(piped.Err.rfind("-: ", 0), 0u) << piped.Err;
            if (args[0] == "optimize" && args[1] == "-O3") {
                EXPECT_LE(written.size(), input.size());
            }
        }
    }
}

// What -O3 found no smaller is kept as it was, from a file and from standard input alike.
TEST(StandardStreams, OptimizeAtLevelThreeKeepsAnInputItCannotShrink) {
    const std::string in = kWuffs + "muybridge.gif";
    const std::string input = Text(testsupport::ReadFileBytes(in));
    for (const bool fromStdin : {false, true}) {
        const CliRun run = RunGifimage({"optimize", "-O3", fromStdin ? "-" : in, "-"},
                                       fromStdin ? &input : nullptr);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_TRUE(run.Out == input) << fromStdin;
        EXPECT_NE(run.Err.find("(IN as it was: nothing smaller found)"), std::string::npos)
            << run.Err;
    }
}

// Files that cannot be read fail with exit status 1 and the system's reason, whichever
// command reads them and in whatever form.
TEST(StandardStreams, UnreadableInputsSayWhy) {
    const ScratchDir dir;
    fs::create_directory(dir.Path("folder"));
    const std::string missing = dir.Path("missing.png");
    const std::string folder = dir.Path("folder");
    const std::string out = dir.Path("out.gif");
    struct Case {
        std::vector<std::string> Args;
        std::string Reason;
    };
    const Case cases[] = {
        {{"convert", missing, out}, "No such file or directory"},
        {{"convert", folder, out}, "Is a directory"},
        {{"optimize", missing, out}, "No such file or directory"},
        {{"optimize", folder, out}, "Is a directory"},
        {{"recode", folder, out}, "Is a directory"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunGifimage(c.Args);
        EXPECT_EQ(run.Status, 1) << c.Args[0] << " " << c.Args[1];
        EXPECT_EQ(run.Err.rfind("gifimage " + c.Args[0] + ": " + c.Args[1] + ": ", 0), 0u)
            << run.Err;
        EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find("basic_filebuf"), std::string::npos) << run.Err;
        EXPECT_FALSE(fs::exists(out));
    }
    // Standard input is one stream: it cannot stand for two pictures.
    const CliRun twice = RunGifimage({"convert", "-", "-", out});
    EXPECT_EQ(twice.Status, 2);
    EXPECT_NE(twice.Err.find("standard input (-) can be read only once"), std::string::npos)
        << twice.Err;
}

// On a terminal a long command shows its progress on one line of standard error; -O3, which
// optimises over and over, says which try the percentage belongs to.
// -O3 tries several ways: its progress still rises once from 0 to 100, never starting again.
TEST(Progress, OptimizeAtLevelThreeRisesOnce) {
    const ScratchDir dir;
    const std::string in = kWuffs + "muybridge.gif";
    for (const std::string level : {"-O2", "-O3"}) {
        const CliRun run = RunGifimageOnTerminal({"optimize", level, in, dir.Path("out.gif")});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const std::string shown = "gifimage optimize: Optimizing... ";
        int last = -1;
        int seen = 0;
        for (std::size_t at = run.Err.find(shown); at != std::string::npos;
             at = run.Err.find(shown, at + 1)) {
            const int percent = std::stoi(run.Err.substr(at + shown.size()));
            EXPECT_GE(percent, last) << level << ": " << run.Err;
            last = percent;
            ++seen;
        }
        EXPECT_GT(seen, 1) << level << ": " << run.Err;
        EXPECT_EQ(last, 100) << level;
    }
    // Without a terminal there is no progress at all.
    EXPECT_EQ(RunGifimage({"optimize", "-O3", in, dir.Path("3.gif")}).Err, "");
}

TEST(HelpTexts, EveryCommandNamesItsOptionsAndExitStatus) {
    const CliRun usage = RunGifimage({"--help"});
    for (const std::string command :
         {"info", "recode", "render", "frames", "convert", "diff", "optimize"}) {
        const CliRun help = RunGifimage({command, "--help"});
        EXPECT_EQ(help.Status, 0) << command;
        EXPECT_NE(help.Out.find("\nOptions:\n"), std::string::npos) << help.Out;
        EXPECT_NE(help.Out.find("\nExit status: 0 "), std::string::npos) << help.Out;
        EXPECT_NE(usage.Out.find("\n  " + command + " "), std::string::npos) << command;
    }
    // The summary names every form render writes.
    const std::size_t render = usage.Out.find("\n  render ");
    ASSERT_NE(render, std::string::npos);
    const std::string line =
        usage.Out.substr(render + 1, usage.Out.find('\n', render + 1) - render);
    for (const std::string form : {"BMP", "PNG", "RGBA"})
        EXPECT_NE(line.find(form), std::string::npos) << line;
}

} // namespace
} // namespace clitest
