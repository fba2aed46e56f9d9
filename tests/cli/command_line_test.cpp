// The program's arguments: dispatch, help and usage errors, through the built program.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/cli_runner.h"

namespace clitest {
namespace {

bool IsOneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

TEST(CommandLine, UsageErrorsExitWithTwoAndOneLineOnStandardError) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"info"}, "gifimage info: missing FILE"},
        {{"info", "--json"}, "gifimage info: missing FILE"},
        {{"info", "--"}, "gifimage info: missing FILE"},
        {{"info", "--bogus", "a.gif"}, "gifimage info: unknown option '--bogus'"},
        {{"info", "a.gif", "-j"}, "gifimage info: unknown option '-j'"},
        {{"bogus", "a.gif"}, "gifimage: unknown command 'bogus'"},
        {{"--bogus"}, "gifimage: unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunGifimage(c.args);
        EXPECT_EQ(run.Status, 2) << c.message;
        EXPECT_EQ(run.Out, "") << c.message;
        EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
        EXPECT_EQ(run.Err.rfind(c.message, 0), 0u) << run.Err;
    }
}

TEST(CommandLine, WithoutArgumentsPrintsUsageAsAnError) {
    const CliRun run = RunGifimage({});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("Usage: gifimage COMMAND"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("  info  "), std::string::npos) << run.Err;
}

TEST(CommandLine, HelpGoesToStandardOutputAndSucceeds) {
    struct Case {
        std::vector<std::string> args;
        std::string usage;
    };
    const Case cases[] = {
        {{"--help"}, "Usage: gifimage COMMAND"},
        {{"-h"}, "Usage: gifimage COMMAND"},
        {{"help"}, "Usage: gifimage COMMAND"},
        {{"info", "--help"}, "Usage: gifimage info [--json] FILE..."},
        // Help wins over the files and the other options.
        {{"info", "missing.gif", "--bogus", "-h"}, "Usage: gifimage info [--json] FILE..."},
    };
    for (const auto& c : cases) {
        const CliRun run = RunGifimage(c.args);
        EXPECT_EQ(run.Status, 0) << c.usage;
        EXPECT_EQ(run.Out.rfind(c.usage, 0), 0u) << run.Out;
        EXPECT_EQ(run.Err, "");
    }
}

TEST(CommandLine, DoubleDashMakesTheRestFileNames) {
    const CliRun run = RunGifimage({"info", "--json", "--", "--help"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out.rfind(R"({"file":"--help","ok":false,)", 0), 0u) << run.Out;
}

// Every command reads its arguments with the same parser, so each answers help, unknown
// options, options without their value and missing operands the same way.
TEST(CommandLine, EveryCommandAnswersTheSameWay) {
    const std::vector<std::string> commands = {"info", "render", "frames", "recode"};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const CliRun help = RunGifimage({command, "--help"});
        EXPECT_EQ(help.Status, 0);
        EXPECT_EQ(help.Out.rfind("Usage: gifimage " + command, 0), 0u) << help.Out;

        const std::string prefix = "gifimage " + command + ": ";
        const std::string seeHelp = " (see 'gifimage " + command + " --help')\n";
        const std::pair<std::vector<std::string>, std::string> errors[] = {
            {{command, "--bogus", "a", "b"}, "unknown option '--bogus'"},
            {{command, "-x"}, "unknown option '-x'"},
            {{command}, "missing "},
        };
        for (const auto& [args, message] : errors) {
            const CliRun run = RunGifimage(args);
            EXPECT_EQ(run.Status, 2);
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err.rfind(prefix + message, 0), 0u) << run.Err;
            EXPECT_TRUE(run.Err.ends_with(seeHelp)) << run.Err;
            EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
        }
    }
}

// After "--" a word that starts with "-" is a file name for every command.
TEST(CommandLine, DoubleDashEndsTheOptionsOfEveryCommand) {
    const ScratchDir dir;
    const std::vector<std::uint8_t> gif = {
        'G',  'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0,    0,    0,    0,    0, 0xFF, 0xFF,
        0xFF, 0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    0x02, 0x02, 0x44, 0x01, 0, 0x3B};
    const std::string odd = dir.Write("-odd.gif", gif);
    const struct {
        std::vector<std::string> Args;
        std::string Made;
    } cases[] = {
        {{"recode", "--", "-odd.gif", "-out.gif"}, "-out.gif"},
        {{"render", "--", "-odd.gif", "-out.bmp"}, "-out.bmp"},
        {{"frames", "--", "-odd.gif", "-frames"}, "-frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.front());
        std::vector<std::string> args = c.Args;
        // The files are named relative to the scratch directory.
        for (std::string& arg : args)
            if (arg.starts_with("-") && arg != "--")
                arg = dir.Path(arg);
        const CliRun run = RunGifimage(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_TRUE(std::filesystem::exists(dir.Path(c.Made)));
    }
}

TEST(CommandLine, VersionNamesTheProgram) {
    const CliRun run = RunGifimage({"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind("gifimage ", 0), 0u) << run.Out;
}

} // namespace
} // namespace clitest
