// What every command shares when it writes or fails: nothing left behind on a fatal signal,
// an OUT of - for standard output, memory that runs out reported the same way, and a picture
// too large to draw said to be one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "cli/command.h"
#include "cli/removal_on_signal.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/corpus.h"
#include "tests/support/gif_builder.h"

namespace clitest {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the program in a child whose files may grow to at most limit bytes; the signal that
// ended it, or minus its exit status.
int RunUnderFileSizeLimit(const std::vector<std::string>& args, rlim_t limit) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit fileSize{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::signal(SIGXFSZ, SIG_DFL);
        const ProgramArgv argv(args);
        ::execv(argv.Argv()[0], argv.Argv());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
}

TEST(OutputSafety, AFileSizeLimitLeavesNoNewFileBehind) {
    const ScratchDir dir;
    const std::string in = testsupport::CorpusDir() + "/wuffs-testdata/muybridge.gif";
    for (const auto& [command, out] : {std::pair{"recode", "out.gif"}, {"render", "out.bmp"}}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(RunUnderFileSizeLimit({command, in, dir.Path(out)}, 1024), SIGXFSZ);
        const std::vector<std::string> none;
        EXPECT_EQ(Names(fs::path(dir.Path(out)).parent_path()), none);
    }
}

TEST(OutputSafety, AFatalSignalRemovesTheWatchedFile) {
    // Where the file system has no unnamed files, the new file has a name while it is written.
    const ScratchDir dir;
    const std::string path = dir.Path("new");
    const pid_t pid = ::fork();
    if (pid == 0) {
        gifimage::cli::TRemovalOnSignal removal;
        std::ofstream(path) << "half";
        removal.Watch(path);
        ::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(fs::exists(path));
}

TEST(OutputSafety, AnOutOfDashWritesStandardOutput) {
    const std::string in = testsupport::CorpusDir() + "/wuffs-testdata/hat.gif";
    const CliRun recoded = RunGifimage({"recode", in, "-"});
    EXPECT_EQ(recoded.Status, 0) << recoded.Err;
    EXPECT_EQ(recoded.Out.substr(0, 6), "GIF89a");
    EXPECT_EQ(recoded.Err.rfind("-: 1 frame, ", 0), 0u) << recoded.Err;
    // What went to standard output reads back as the same picture.
    const ScratchDir dir;
    const std::string copy =
        dir.Write("copy.gif", std::vector<std::uint8_t>(recoded.Out.begin(), recoded.Out.end()));
    const CliRun again = RunGifimage({"render", copy, dir.Path("a.bmp")});
    const CliRun original = RunGifimage({"render", in, "-"});
    EXPECT_EQ(original.Status, 0) << original.Err;
    EXPECT_EQ(original.Out.substr(0, 2), "BM");
    std::ifstream rendered(dir.Path("a.bmp"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(rendered), {}), original.Out);
}

TEST(OutputSafety, APictureTooLargeToDrawSaysSo) {
    // A logical screen of 60000 x 60000 with one pixel in it.
    const ScratchDir dir;
    const std::string in =
        dir.Write("huge.gif", testsupport::Concat({testsupport::Header(60000, 60000),
                                                   testsupport::Image(0, 0, 1, 1, {1}),
                                                   {0x3B}}));
    const CliRun run = RunGifimage({"render", in, dir.Path("out.bmp")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("the picture is too large to draw: 60000 x 60000"), std::string::npos)
        << run.Err;
}

TEST(OutputSafety, MemoryRunningOutIsReportedByEveryCommandTheSameWay) {
    const gifimage::cli::TCommand failing = {"info", "", "",
                                             [](const std::vector<std::string>&, std::ostream&,
                                                std::ostream&) -> int { throw std::bad_alloc(); }};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(gifimage::cli::RunCommand(failing, {}, out, err), gifimage::cli::exitFailure);
    EXPECT_EQ(err.str(), "gifimage info: Out of memory\n");
}

} // namespace
} // namespace clitest
