// The program's arguments: dispatch, help and usage errors, through the built program.

#include <gtest/gtest.h>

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
        {{"info"}, "gifimage info: missing file argument"},
        {{"info", "--json"}, "gifimage info: missing file argument"},
        {{"info", "--"}, "gifimage info: missing file argument"},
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

TEST(CommandLine, VersionNamesTheProgram) {
    const CliRun run = RunGifimage({"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind("gifimage ", 0), 0u) << run.Out;
}

} // namespace
} // namespace clitest
